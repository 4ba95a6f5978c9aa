/*
 * Registers the fields of the frame animation asset and of its folder entries under their names,
 * and lets scripts override both constructors; the data itself is read elsewhere.
 */
#include "ui/animation/folder_frame_asset.h"

#include "script/override.h"

namespace {

using FolderData = FolderFrameAsset::FolderData;

// No code refers to this constant by name, hence the attribute.
[[maybe_unused]] const runtime::Description folderDescription =
    runtime::Describe<FolderData>("FolderFrameAsset.FolderData")
        .Field("folderName", &FolderData::folderName)
        .Field("spriteNames", &FolderData::spriteNames);

}  // namespace

const runtime::Description FolderFrameAsset::description =
    runtime::Describe<FolderFrameAsset, DataAsset>("FolderFrameAsset").Field("folders", &FolderFrameAsset::folders);

FolderFrameAsset::FolderData::FolderData() { OVERRIDABLE_NEW(FolderData); }

FolderFrameAsset::FolderFrameAsset() { OVERRIDABLE_NEW(FolderFrameAsset); }
