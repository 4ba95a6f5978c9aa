// How `AssetBundleManager` builds the dynamic atlas.

#include <fmt/core.h>

#include "core/logging/debuger.h"
#include "modules/bundles/asset_bundle_manager.h"
#include "modules/bundles/image_collection.h"
#include "modules/bundles/shelf_packing.h"
#include "runtime/base/console.h"
#include "runtime/base/json.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "script/override.h"

using namespace runtime;

namespace QX::Framework {
namespace {

using Textures = std::vector<std::shared_ptr<Texture>>;

const std::string tag = "[AssetBundleManager] ";
const std::string atlasName = "DynamicAtlas";

[[maybe_unused]] const bool kept = files::KeepForTheShell([] { return atlasName; });

std::string Outcome(bool succeeded) { return succeeded ? "成功" : "失败"; }

std::string InfoFileOf(const std::string& atlasFileName) { return ReplaceAll(atlasFileName, ".png", "_info.json"); }

/// A picture that matches several ids gives a sprite for each.
AssetBundleManager::Sprites SelectMonsters(const Textures& images, const std::vector<std::string>& ids) {
    AssetBundleManager::Sprites sprites;
    for (const auto& image : images) {
        if (!image || image->IsDestroyed()) continue;
        for (const std::string& id : ids) {
            if (image->name().starts_with("Monster_" + id)) sprites.push_back(Sprite::Whole(image));
        }
    }
    return sprites;
}

/// Logs and gives null when there can be no texture of that size.
std::shared_ptr<Texture> Compose(const Textures& pictures, const ShelfPacking& packing) {
    const int width = static_cast<int>(packing.size.x), height = static_cast<int>(packing.size.y);
    std::shared_ptr<Texture> atlas;
    try {
        atlas = std::make_shared<Texture>(width, height);
    } catch (const std::exception&) {
        Engine::Debuger::LogError("图集尺寸计算异常");
        return nullptr;
    }
    Console::Log(fmt::format("atlasWidth:{}, atlasHeight:{}", width, height));
    atlas->SetName(atlasName);
    for (size_t index = 0; index < pictures.size(); ++index) {
        const Texture& picture = *pictures[index];
        atlas->SetPixels(static_cast<int>(packing.rects[index].x), static_cast<int>(packing.rects[index].y),
                         picture.width(), picture.height(), picture.GetPixels(0, 0, picture.width(), picture.height()));
    }
    return atlas;
}

void RemoveOld(const std::string& path, const char* complaint) {
    try {
        if (files::IsFile(path)) files::Remove(path);
    } catch (const std::exception& error) {
        Console::LogError(complaint + path + ", 错误: " + error.what());
    }
}

}  // namespace

Event<>& AssetBundleManager::OnSpriteMappingReady() {
    static Event<> event;
    return event;
}

void AssetBundleManager::TriggerSpriteMappingReady() {
    OVERRIDABLE(TriggerSpriteMappingReady);
    Console::Log(tag + "手动触发OnSpriteMappingReady事件");
    OnSpriteMappingReady().RaiseGuarded();
}

void AssetBundleManager::DynamicAtlasCreator(const std::string& mstStr) {
    OVERRIDABLE(DynamicAtlasCreator, mstStr);
    CollectMonsters(mstStr, true);
}

void AssetBundleManager::CollectMonsters(const std::string& mstStr, bool mayLoad) {
    OVERRIDABLE(CollectMonsters, mstStr, mayLoad);
    Console::Log(tag + "DynamicAtlasCreator被调用，参数: " + mstStr);
    const std::string file = WithBundleSuffix("so_monsterimagecollect");
    const Record record = GetBundleInfo(file);
    Console::Log(tag + "GetBundleInfo结果: " + Outcome(record != nullptr));
    const std::shared_ptr<AssetBundle> bundle = record ? record->LiveBundle() : nullptr;
    if (!bundle && !mayLoad) return Console::LogWarning("未能获取到so_monsterimagecollect.ab的AssetBundleInfo");
    if (!bundle) {
        Console::LogWarning(tag + "bundleInfo为空或bundle为空，尝试重新加载: " + file);
        Load(file, [self = Ref(this), mstStr](const Record& loaded) {
            Console::Log(tag + "重新加载完成，info: " + Outcome(loaded != nullptr));
            if (self) self->CollectMonsters(mstStr, false);
        });
        return;
    }

    Console::Log(tag + "获取Lua中怪物的Str:" + mstStr);
    Sprites sprites;
    if (const auto collection = bundle->Load<ImageCollection>("MonsterImageCollect");
        collection && collection->images) {
        sprites = SelectMonsters((*collection->images)->items, Split(mstStr, ","));
    } else {
        Console::LogWarning("未能从so_monsterimagecollect.ab加载到MonsterImageCollect或其images为空");
    }
    Console::Log(fmt::format("{}收集到 {} 个Sprite", tag, sprites.size()));
    if (sprites.empty()) return Console::LogWarning(tag + "没有收集到任何Sprite，无法创建图集");
    CreateDynamicAtlas(sprites);
}

void AssetBundleManager::CreateDynamicAtlas(const Sprites& sprites) {
    OVERRIDABLE(CreateDynamicAtlas, sprites);
    Console::Log(fmt::format("{}CreateDynamicAtlas被调用，Sprite数量: {}", tag, sprites.size()));
    if (sprites.empty()) return Console::LogWarning(tag + "没有找到要合并的Sprite");

    Sprites sources;
    Textures copies;
    std::vector<std::string> names;
    std::vector<Vector2> sizes;
    for (const auto& sprite : sprites) {
        const auto copy = sprite && sprite->texture() ? CreateReadableTexture(*sprite) : nullptr;
        if (!copy) continue;
        sources.push_back(sprite);
        copies.push_back(copy);
        names.push_back(sprite->name());
        sizes.push_back(copy->size());
    }
    if (copies.empty()) return Console::LogWarning(tag + "没有可用的纹理");

    const ShelfPacking packing = PackShelves(sizes);
    const std::shared_ptr<Texture> atlas = Compose(std::exchange(copies, {}), packing);
    if (!atlas || !SaveAtlas(*atlas, names, packing.rects)) return;

    dynamicAtlasSpriteMapping = std::make_shared<SpriteMapping::element_type>();
    for (size_t index = 0; index < sources.size(); ++index) {
        const auto packed = std::make_shared<Sprite>(atlas, packing.rects[index], Vector2{0.5f, 0.5f},
                                                     sources[index]->pixelsPerUnit(), sources[index]->border());
        packed->SetName(names[index] + "_Atlas");
        dynamicAtlasSpriteMapping->entries[names[index]] = packed;
    }
    OnSpriteMappingReady().RaiseGuarded();
    Console::Log(tag + "OnSpriteMappingReady事件已触发");
}

std::shared_ptr<Texture> AssetBundleManager::CreateReadableTexture(const Sprite& sprite) const {
    OVERRIDABLE(CreateReadableTexture, sprite);
    try {
        const Texture& source = *Ref(sprite.texture().get());
        const auto target = std::make_shared<RenderTarget>(source.width(), source.height());
        target->Blit(source);
        const ScopedValue active(RenderTarget::active, target);

        const Rect rect = sprite.rect();
        const Rect area{rect.x, rect.y, std::nearbyint(rect.width), std::nearbyint(rect.height)};
        const auto copy = std::make_shared<Texture>(static_cast<int>(area.width), static_cast<int>(area.height));
        copy->ReadPixels(area);
        return copy;
    } catch (const std::exception& error) {
        Console::LogError("创建可读纹理失败: " + sprite.name() + ", 错误: " + error.what());
        return nullptr;
    }
}

bool AssetBundleManager::SaveAtlas(const Texture& atlas, const std::vector<std::string>& spriteNames,
                                   const std::vector<Rect>& rects) const {
    OVERRIDABLE(SaveAtlas, atlas, spriteNames, rects);
    const std::string directory = Application::dataFolder() + "/" + atlasName, fileName = atlasName + ".png";
    std::string complaint = "创建动态图集目录失败: ";
    try {
        files::CreateFolders(directory);
        complaint = "保存动态图集失败: ";
        RemoveExistingAtlasFiles(directory, fileName);
        files::Replace(directory + "/" + fileName, atlas.EncodeToPng());
        SaveAtlasInfo(directory, fileName, spriteNames, rects);
        return true;
    } catch (const std::exception& error) {
        Console::LogError(complaint + error.what());
        return false;
    }
}

void AssetBundleManager::RemoveExistingAtlasFiles(const std::string& directory,
                                                  const std::string& atlasFileName) const {
    OVERRIDABLE(RemoveExistingAtlasFiles, directory, atlasFileName);
    RemoveOld(directory + "/" + atlasFileName, "删除旧图集文件失败: ");
    RemoveOld(directory + "/" + InfoFileOf(atlasFileName), "删除旧图集信息文件失败: ");
}

void AssetBundleManager::SaveAtlasInfo(const std::string& directory, const std::string& atlasFileName,
                                       const std::vector<std::string>& spriteNames,
                                       const std::vector<Rect>& rects) const {
    OVERRIDABLE(SaveAtlasInfo, directory, atlasFileName, spriteNames, rects);
    const auto sprites = Table::Sequence();
    for (size_t index = 0; index < std::min(spriteNames.size(), rects.size()); ++index) {
        const auto& [x, y, width, height] = rects[index];
        sprites->Append(
            Table::Map({{"name", spriteNames[index]}, {"x", x}, {"y", y}, {"width", width}, {"height", height}}));
    }
    const auto info =
        Table::Map({{"atlasName", atlasFileName}, {"spriteCount", sprites->Count()}, {"sprites", sprites}});
    files::Replace(directory + "/" + InfoFileOf(atlasFileName), ToJson(info, JsonStyle::Indented));
}

}  // namespace QX::Framework
