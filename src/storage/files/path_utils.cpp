#include "storage/files/path_utils.h"

#include "runtime/base/strings.h"
#include "runtime/loop/application.h"
#include "script/override.h"

std::string PathUtils::GetPathHead(const std::string& path) {
    OVERRIDABLE_STATIC(GetPathHead, path);
    for (const char* head : PathHeadDefine) {
        if (path.starts_with(head)) return head;
    }
    return "";
}

std::string PathUtils::SplitPath(const std::string& path, std::string& parent, std::string& child, std::string& ext) {
    OVERRIDABLE_STATIC(SplitPath, path, std::ref(parent), std::ref(child), std::ref(ext));
    const std::string head = GetPathHead(path);
    const size_t start = path.find_last_of("/\\") + 1;
    const bool hasParent = start != head.size();
    parent = hasParent ? path.substr(0, start - 1) : "";
    child = hasParent ? path.substr(start) : path;
    if (const size_t point = child.rfind('.'); point != std::string::npos) {
        ext = child.substr(point + 1);
        child.resize(point);
    }
    return head;
}

std::string PathUtils::SplitPath(const std::string& path, std::string& parent, std::string& child, bool bSplitExt) {
    OVERRIDABLE_STATIC(SplitPath, path, std::ref(parent), std::ref(child), bSplitExt);
    std::string ext;
    const std::string head = SplitPath(path, parent, child, ext);
    if (!bSplitExt && !ext.empty()) child += "." + ext;
    return head;
}

std::string PathUtils::GetParentDir(const std::string& path) {
    OVERRIDABLE_STATIC(GetParentDir, path);
    std::string parent, child;
    SplitPath(path, parent, child, true);
    return parent;
}

std::string PathUtils::GetFileName(const std::string& path) {
    OVERRIDABLE_STATIC(GetFileName, path);
    std::string parent, child;
    SplitPath(path, parent, child, true);
    return child;
}

bool PathUtils::ISSureDir(const std::string& path) {
    OVERRIDABLE_STATIC(ISSureDir, path);
    return path.find_first_of("/\\") != std::string::npos;
}

bool PathUtils::IsFullPath(const std::string& path) {
    OVERRIDABLE_STATIC(IsFullPath, path);
    return runtime::Contains(path, ":/") || runtime::Contains(path, ":\\");
}

std::string PathUtils::MakePathFitPlatform(const std::string& path) {
    OVERRIDABLE_STATIC(MakePathFitPlatform, path);
    return runtime::Application::platform() == runtime::Platform::IOS ? runtime::ReplaceAll(path, "\\", "/") : path;
}
