#pragma once

#include <string>

/// Operations on the text of a path or address. Either separator counts.
class PathUtils {
public:
    static constexpr const char* PathHeadDefine[] = {"jar://", "jar:file:///", "file:///", "http://", "https://"};

    /// The entry of `PathHeadDefine` that the path begins with, or "".
    static std::string GetPathHead(const std::string& path);
    /// Both give the head. `ext` keeps its value when the last component has no point.
    static std::string SplitPath(const std::string& path, std::string& parent, std::string& child, std::string& ext);
    static std::string SplitPath(const std::string& path, std::string& parent, std::string& child, bool bSplitExt);
    static std::string GetParentDir(const std::string& path);
    /// Without its extension.
    static std::string GetFileName(const std::string& path);
    /// Whether the path holds a separator.
    static bool ISSureDir(const std::string& path);
    /// Whether it holds a colon followed by a separator.
    static bool IsFullPath(const std::string& path);
    static std::string MakePathFitPlatform(const std::string& path);
};
