#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/io/files.h"

/// Reads module manifests and the unpack list; docs/formats.md has both formats. Safe from any thread.
namespace manifest {

/// An element of a document, or something else that stands among elements, such as a comment.
struct Node {
    Node();

    /// Throws unless this is an element. Readers ask as they walk, so what came before a stray node has been read.
    const Node& AsElement() const;

    /// Gives the fallback for a missing attribute.
    std::string Attribute(const std::string& key, const std::string& fallback = "") const;
    /// These three throw for a missing attribute, and the last two for one that is no such number.
    std::string Required(const std::string& key) const;
    int Int32(const std::string& key) const;
    int64_t Int64(const std::string& key) const;

    /// Empty for anything but an element. The names and values are views into `source`.
    std::string_view name;
    /// In the document's order; a few to an element, so a list is smaller and as quick as a map.
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    std::vector<Node> children;
    /// The document's own copy of its text, shared by all its nodes. A manifest may list many thousands of entries,
    /// and a string of their own for every name and value would take several times its text.
    std::shared_ptr<const std::string> source;
};

/// These two give the root. They throw for a malformed text, for another root, and for a text with any module name,
/// file name or file path that would lead out of its folder.
Node Parse(const std::string& text);
/// The same for a text that the caller keeps: the nodes share it rather than keep a copy, unless reading changed
/// some of it.
Node Parse(const std::shared_ptr<const std::string>& text);
Node ParseUnpackList(const std::string& text);

/// Throws unless the name is that of one folder.
void CheckModuleName(const std::string& name);

/// Throws unless a file can be written at an entry's path (as `PathOf` gives it) below the folder, on a file system of
/// those limits: the path names a file, not a folder; no part of it is too long, holds a control character or is
/// the name of a temporary file; and the whole is not too long.
void CheckFilePlace(const std::string& path, const std::string& folder, const runtime::files::Limits& limits);

/// The entries of all `Items`, in order.
std::vector<Node> ItemsOf(const Node& root);
/// An entry's place below its module's folder, beginning with "/".
std::string PathOf(const Node& item);
/// The same for several, each behind the folder.
std::vector<std::string> PathsUnder(const std::string& folder, std::span<const Node> items);

/// An attribute of the header. These two never throw: any failure gives "" or 0.
std::string HeaderValue(const std::string& text, const std::string& attribute);
int HeaderNumber(const std::string& text, const std::string& attribute);

/// By resource version, and then by time stamp.
bool IsNewer(const std::string& text, const std::string& other);

}  // namespace manifest
