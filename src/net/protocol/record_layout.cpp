#include "net/protocol/record_layout.h"

#include <cstring>
#include <tuple>

#include <fmt/core.h>

#include "net/bytes/byte_order.h"
#include "net/protocol/global_def.h"
#include "script/override.h"

template <class Items, size_t count>
struct runtime::Convert<FixedArray<Items, count>> : Convert<std::optional<Items>> {
    static Value To(const FixedArray<Items, count>& array) { return ToValue(array.items); }
    static FixedArray<Items, count> From(const Value& value) { return {FromValue<std::optional<Items>>(value)}; }
};

namespace {

/// The image of a number, or of a nested record without gaps.
template <class T>
struct Image {
    static_assert(std::is_arithmetic_v<T> || std::has_unique_object_representations_v<T>);
    static constexpr size_t size = sizeof(T);
    static constexpr size_t alignment = alignof(T);

    static void Write(const T& field, const char*, char* bytes) { StoreNumber(bytes, field); }
    static T Read(const char* bytes) { return LoadNumber<T>(bytes); }
};

template <class Items, size_t count>
struct Image<FixedArray<Items, count>> {
    static constexpr size_t alignment = sizeof(typename Items::value_type);
    static constexpr size_t size = count * alignment;

    static void Write(const FixedArray<Items, count>& field, const char* name, char* bytes) {
        if (!field.items) return;
        if (field.items->size() < count) throw std::length_error(fmt::format("{} needs {} items", name, count));
        std::memcpy(bytes, field.items->data(), size);
    }
    static FixedArray<Items, count> Read(const char* bytes) {
        Items items(count, 0);
        std::memcpy(items.data(), bytes, size);
        return {std::move(items)};
    }
};

template <class T, class Member>
struct Field : Image<Member> {
    constexpr Field(size_t at, const char* called, Member T::*pointer) : offset(at), name(called), member(pointer) {}

    size_t offset;
    const char* name;
    Member T::*member;
};

/// It does not compile unless the offsets and the size are those that natural alignment gives.
template <class... Fields>
struct Layout {
    constexpr Layout(const char* called, size_t total, Fields... list) : name(called), size(total), fields(list...) {
        size_t end = 0;
        const auto place = [&](size_t offset, size_t alignment, size_t width) {
            if (offset != (end + alignment - 1) / alignment * alignment) throw std::logic_error("a wrong offset");
            end = offset + width;
        };
        (place(list.offset, Fields::alignment, Fields::size), ...);
        place(total, std::max({Fields::alignment...}), 0);
    }

    void ForEach(const auto& visit) const {
        std::apply([&](const auto&... field) { (visit(field), ...); }, fields);
    }

    const char* name;
    size_t size;
    std::tuple<Fields...> fields;
};

#define FIELD(offset, name) Field(offset, #name, &T::name)

template <std::same_as<GlobalDef::CMD_Info> T>
constexpr auto LayoutOf() {
    return Layout("GlobalDef.CMD_Info", 4, FIELD(0, cbVersion), FIELD(1, cbCheckCode), FIELD(2, wPacketSize));
}

template <std::same_as<GlobalDef::CMD_Command> T>
constexpr auto LayoutOf() {
    return Layout("GlobalDef.CMD_Command", 4, FIELD(0, wMainCmdID), FIELD(2, wSubCmdID));
}

template <std::same_as<GlobalDef::CMD_Head> T>
constexpr auto LayoutOf() {
    return Layout("GlobalDef.CMD_Head", 8, FIELD(0, CmdInfo), FIELD(4, CommandInfo));
}

template <std::same_as<GlobalDef::CMD_SubGameHead> T>
constexpr auto LayoutOf() {
    return Layout("GlobalDef.CMD_SubGameHead", 8, FIELD(0, dwUserID), FIELD(4, wServerID));
}

template <std::same_as<GlobalDef::TagGameType> T>
constexpr auto LayoutOf() {
    return Layout("GlobalDef.TagGameType", 36, FIELD(0, wSortID), FIELD(2, wTypeID), FIELD(4, szTypeName));
}

template <std::same_as<GlobalDef::TagGameKind> T>
constexpr auto LayoutOf() {
    return Layout("GlobalDef.TagGameKind", 88, FIELD(0, bHotGame), FIELD(2, wSortID), FIELD(4, wTypeID),
                  FIELD(6, wKindID), FIELD(8, wChannelID), FIELD(10, wRoomListType), FIELD(12, dwMaxVersion),
                  FIELD(16, dwOnLineCount), FIELD(20, dwMinGoldShowGame), FIELD(24, szKindName),
                  FIELD(56, szProcessName));
}

template <std::same_as<GlobalDef::tagUserScore> T>
constexpr auto LayoutOf() {
    return Layout("GlobalDef.tagUserScore", 96, FIELD(0, lScore), FIELD(8, lScoreCatchFish),
                  FIELD(16, lScoreCatchFishTemp), FIELD(24, lGameGold), FIELD(32, lInsureScore),
                  FIELD(40, dwLevelScore), FIELD(44, lWinCount), FIELD(48, lLostCount), FIELD(52, lDrawCount),
                  FIELD(56, lFleeCount), FIELD(60, lExperience), FIELD(64, lEverydayTask), FIELD(68, lToDayWinCount),
                  FIELD(72, lToDayLostCount), FIELD(76, lToDayDrawCount), FIELD(80, lToDayFleeCount),
                  FIELD(84, lGoldEgg), FIELD(88, lMatchProve), FIELD(92, wSortID));
}

template <std::same_as<GlobalDef::tagUserStatus> T>
constexpr auto LayoutOf() {
    return Layout("GlobalDef.tagUserStatus", 8, FIELD(0, wTableID), FIELD(2, wChairID), FIELD(4, cbUserStatus),
                  FIELD(5, cbUserStatusEx), FIELD(6, wTeamID));
}

template <std::same_as<GlobalDef::TagUserData> T>
constexpr auto LayoutOf() {
    return Layout(
        "GlobalDef.TagUserData", 424, FIELD(0, cbGender), FIELD(2, wFaceID), FIELD(4, dwCustomFaceVer),
        FIELD(8, dwUserID), FIELD(12, dwGroupID), FIELD(16, dwGameID), FIELD(20, dwUserRight), FIELD(24, cbMemberOrder),
        FIELD(28, lLoveliness), FIELD(32, szName), FIELD(64, szNickName), FIELD(96, szGroupName),
        FIELD(128, szUnderWrite), FIELD(192, lInsureScore), FIELD(200, lGameGold), FIELD(208, lScore),
        FIELD(216, lScoreCatchFish), FIELD(224, lWinCount), FIELD(228, lLostCount), FIELD(232, lDrawCount),
        FIELD(236, lFleeCount), FIELD(240, lExperience), FIELD(244, lEverydayTask), FIELD(248, dwLevelScore),
        FIELD(252, lGoldEgg), FIELD(256, lMatchProve), FIELD(260, wTeamID), FIELD(262, wSortID), FIELD(264, wTableID),
        FIELD(266, wChairID), FIELD(268, cbUserStatus), FIELD(269, cbUserStatusEx), FIELD(270, cbMasterOrder),
        FIELD(272, dwMasterRight), FIELD(276, cbCompanion), FIELD(280, dwPropResidualTime), FIELD(340, lToDayWinCount),
        FIELD(344, lToDayLostCount), FIELD(348, lToDayDrawCount), FIELD(352, lToDayFleeCount), FIELD(356, nMissionID),
        FIELD(360, lGameLevel), FIELD(364, lGunLockLevel), FIELD(368, nVipMonth), FIELD(372, nVipOrder),
        FIELD(376, dVipEndTime), FIELD(384, lLevelUpValue), FIELD(392, lGetReliefGoldTimes),
        FIELD(396, lMaxGetReliefGoldTimes), FIELD(400, nVip2), FIELD(408, nVip2Experience), FIELD(416, lDiamond));
}

template <std::same_as<CBSUIT> T>
constexpr auto LayoutOf() {
    return Layout("CBSUIT", 4, FIELD(0, cbSuit));
}

template <std::same_as<CBSUIT::AsuitClass> T>
constexpr auto LayoutOf() {
    return Layout("CBSUIT.AsuitClass", 8, FIELD(0, cbNone), FIELD(1, cbFang), FIELD(2, cbMei), FIELD(3, cbHong),
                  FIELD(4, cbHei), FIELD(5, cbBlack), FIELD(6, cbRed), FIELD(7, cbX));
}

template <std::same_as<UPTClass> T>
constexpr auto LayoutOf() {
    return Layout("UPTClass", 12, FIELD(0, Value), FIELD(4, tVal));
}

template <std::same_as<UPTClass::AuPtClass> T>
constexpr auto LayoutOf() {
    return Layout("UPTClass.AuPtClass", 6, FIELD(0, cbType), FIELD(1, cbPaiCount), FIELD(2, cbUnitCount),
                  FIELD(3, cbLzCount), FIELD(4, cbMaxLogicValue), FIELD(5, cbReserved));
}

#undef FIELD

template <class T>
constexpr auto layout = LayoutOf<T>();

template <class T>
std::string Write(runtime::Object& object) {
    const T& record = runtime::Unbox<T>(object);
    std::string image(layout<T>.size, '\0');
    layout<T>.ForEach([&](const auto& field) { field.Write(record.*field.member, field.name, &image[field.offset]); });
    return image;
}

template <class T>
runtime::Value Read(std::string_view bytes) {
    std::string image(bytes.substr(0, layout<T>.size));
    image.resize(layout<T>.size);
    T record;
    layout<T>.ForEach([&](const auto& field) { record.*field.member = field.Read(&image[field.offset]); });
    return runtime::ToValue(std::move(record));
}

template <class T>
RecordLayout Register() {
    runtime::Describe<T> description(layout<T>.name);
    layout<T>.ForEach([&](const auto& field) { description.Field(field.name, field.member); });
    return {description, layout<T>.size, Write<T>, Read<T>};
}

const RecordLayout layouts[] = {
    Register<GlobalDef::CMD_Info>(),     Register<GlobalDef::CMD_Command>(),
    Register<GlobalDef::CMD_Head>(),     Register<GlobalDef::CMD_SubGameHead>(),
    Register<GlobalDef::TagGameType>(),  Register<GlobalDef::TagGameKind>(),
    Register<GlobalDef::tagUserScore>(), Register<GlobalDef::tagUserStatus>(),
    Register<GlobalDef::TagUserData>(),  Register<CBSUIT>(),
    Register<CBSUIT::AsuitClass>(),      Register<UPTClass>(),
    Register<UPTClass::AuPtClass>(),
};

}  // namespace

RecordLayout::RecordLayout(const runtime::ClassInfo* type_, size_t size_, Writer write_, Reader read_)
    : type(type_), size(size_), write(write_), read(read_) {
    OVERRIDABLE_NEW(RecordLayout, type, size, write, read);
}

const RecordLayout& RecordLayout::Of(const runtime::ClassInfo& type) {
    OVERRIDABLE_STATIC(Of, type);
    const auto found = std::ranges::find(layouts, &type, &RecordLayout::type);
    if (found == std::end(layouts)) throw std::invalid_argument(type.name + " is no record of the protocol");
    return *found;
}
