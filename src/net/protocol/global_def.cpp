#include "net/protocol/global_def.h"

#include <algorithm>

#include "core/config/settings.h"
#include "runtime/base/strings.h"
#include "script/override.h"

namespace {

GlobalDef::ByteMap ReadSendMap() {
    const std::string bytes = runtime::FromHex(Settings::Current().packetCipher.sendMap).value_or("");
    GlobalDef::ByteMap map;
    if (bytes.size() != map.size()) throw std::runtime_error("the setting 'packetCipher.sendMap' is missing");
    std::ranges::copy(bytes, map.begin());
    return map;
}

GlobalDef::ByteMap Inverse(const GlobalDef::ByteMap& map) {
    GlobalDef::ByteMap inverse{};
    for (size_t index = 0; index < map.size(); ++index) inverse[map[index]] = static_cast<uint8_t>(index);
    return inverse;
}

}  // namespace

GlobalDef::GlobalDef() { OVERRIDABLE_NEW(GlobalDef); }

CMD_Plaza::CMD_Plaza() { OVERRIDABLE_NEW(CMD_Plaza); }

GlobalFrame::GlobalFrame() { OVERRIDABLE_NEW(GlobalFrame); }

CBSUIT::CBSUIT() { OVERRIDABLE_NEW(CBSUIT); }

CBSUIT::AsuitClass::AsuitClass() { OVERRIDABLE_NEW(AsuitClass); }

UPTClass::UPTClass() { OVERRIDABLE_NEW(UPTClass); }

UPTClass::AuPtClass::AuPtClass() { OVERRIDABLE_NEW(AuPtClass); }

uint32_t GlobalDef::g_dwPacketKey() { return Settings::Current().packetCipher.packetKey; }

uint64_t GlobalDef::g_u64BlowFishKey() {
    const std::string& digits = Settings::Current().packetCipher.blowfishKey;
    return digits.empty() ? 0 : std::stoull(digits, nullptr, 16);
}

const GlobalDef::ByteMap& GlobalDef::g_SendByteMap() {
    static const ByteMap map = ReadSendMap();
    return map;
}

const GlobalDef::ByteMap& GlobalDef::g_RecvByteMap() {
    static const ByteMap map = Inverse(g_SendByteMap());
    return map;
}

const std::array<std::string, 65> GlobalDef::FX_HuArray = [] {
    constexpr int firstWithEffect = 42;
    constexpr std::array effects{"TextFX_QiDui",
                                 "TextFX_QingYiSe",
                                 "TextFX_YiSeSanTongShun",
                                 "TextFX_YiSeSanJieGao",
                                 "TextFX_RenHu",
                                 "TextFX_YiSeSiBuGao",
                                 "TextFX_SanGang",
                                 "TextFX_HunYaoJiu",
                                 "TextFX_DiHu",
                                 "TextFX_YiSeSiTongShun",
                                 "TextFX_YiSeSiJieGao",
                                 "TextFX_TianHu",
                                 "TextFX_XiaoSiXi",
                                 "TextFX_XiaoSanYuan",
                                 "TextFX_ZiYiSe",
                                 "TextFX_SiAnKe",
                                 "TextFX_YiSeShuangLongHui",
                                 "TextFX_DaSiXi",
                                 "TextFX_DaSanYuan",
                                 "TextFX_JiuLianBaoDeng",
                                 "TextFX_SiGang",
                                 "TextFX_LianQiDui"};
    std::array<std::string, 65> names;
    std::ranges::copy(effects, names.begin() + firstWithEffect);
    return names;
}();
