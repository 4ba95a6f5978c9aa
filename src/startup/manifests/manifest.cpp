#include "startup/manifests/manifest.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "core/config/constant.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "script/override.h"

namespace manifest {
namespace {

using runtime::files::StaysInside;

/// Nothing below a root's grandchildren has a meaning.
constexpr int levelsRead = 2;

/// `view` gives each name and value of the document as the nodes are to keep it.
template <class View>
Node Copy(const pugi::xml_node& source, int levels, const std::shared_ptr<const std::string>& text, const View& view) {
    if (source.type() != pugi::node_element) return {};
    Node node;
    node.source = text;
    node.name = view(source.name());
    // Counted first, so that no list grows by doubling: an entry's attributes are most of a manifest.
    const auto attributes = source.attributes();
    node.attributes.reserve(std::ranges::distance(attributes));
    for (const pugi::xml_attribute& attribute : attributes)
        node.attributes.emplace_back(view(attribute.name()), view(attribute.value()));
    if (levels == 0) return node;
    const auto children = source.children();
    node.children.reserve(std::ranges::distance(children));
    for (const pugi::xml_node& child : children) node.children.push_back(Copy(child, levels - 1, text, view));
    return node;
}

/// `kept` is the same text, when a caller keeps it in a shared string; or nothing.
Node ReadRoot(const std::string& text, const std::shared_ptr<const std::string>& kept, const std::string& rootName,
              int levels) {
    // As a fragment, so that text outside the root is kept and can be refused.
    constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;
    // Read in place, so that the names and values stay in this copy when the parser's own nodes go.
    auto buffer = std::make_shared<std::string>(text);
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(buffer->data(), buffer->size(), options, pugi::encoding_utf8);
    if (!result)
        throw std::runtime_error(fmt::format("malformed XML at byte {}: {}", result.offset, result.description()));

    const pugi::xml_node root = document.document_element();
    if (root.name() != rootName) throw std::runtime_error("the document has no root " + rootName);
    for (const pugi::xml_node& node : document.children()) {
        if (node != root && node.type() != pugi::node_comment && node.type() != pugi::node_pi)
            throw std::runtime_error("malformed XML: there is content outside the root");
    }
    if (kept) {
        // A string that reading left as it stood is also in the kept text, at the same place: the nodes can point
        // there, and the copy can go. One that an entity or a line break changed means they keep the copy after all.
        bool isInKept = true;
        const auto inKept = [&](const char* string) {
            const std::string_view value = string;
            const auto offset =
                static_cast<size_t>(reinterpret_cast<uintptr_t>(string) - reinterpret_cast<uintptr_t>(buffer->data()));
            if (value.empty()) return std::string_view();
            if (offset > kept->size() || kept->compare(offset, value.size(), value) != 0) isInKept = false;
            return isInKept ? std::string_view(*kept).substr(offset, value.size()) : std::string_view();
        };
        Node node = Copy(root, levels, kept, inKept);
        if (isInKept) return node;
    }
    return Copy(root, levels, buffer, [](const char* string) { return std::string_view(string); });
}

[[noreturn]] void Refuse(const std::string& name) {
    throw std::invalid_argument(fmt::format("'{}' would lead out of the module's folder", name));
}

void CheckItem(const Node& item) {
    const std::string name = item.Attribute(Constant::XML_ITEM_FILENAME);
    if (!name.empty() && !StaysInside(name)) Refuse(name);
    // A path is appended to the folder's name, so without its "/" it would name a neighbour of that folder.
    const std::string path = item.Attribute(Constant::XML_ITEM_FILEPATH);
    if (!path.empty() && !(path.starts_with('/') && StaysInside(path))) Refuse(path);
}

void CheckNamedModule(const Node& node, const char* attribute) {
    if (const std::string name = node.Attribute(attribute); !name.empty()) CheckModuleName(name);
}

/// Throws for a manifest with a module name, file name or file path that would lead out of its folder.
Node CheckedManifest(Node root) {
    for (const Node& child : root.children) {
        if (child.name == Constant::XML_RESULT) CheckNamedModule(child, Constant::XML_ITEM_MODULENAME);
        if (child.name == Constant::XML_ITEMS) std::ranges::for_each(child.children, CheckItem);
    }
    return root;
}

template <class Number>
Number NumberOrThrow(std::optional<Number> number, const std::string& key) {
    if (!number) throw std::runtime_error(fmt::format("the attribute {} is not a whole number", key));
    return *number;
}

}  // namespace

Node::Node() { OVERRIDABLE_NEW(Node); }

const Node& Node::AsElement() const {
    OVERRIDABLE(AsElement);
    if (name.empty()) throw std::runtime_error("a comment or text stands where an element must");
    return *this;
}

std::string Node::Attribute(const std::string& key, const std::string& fallback) const {
    OVERRIDABLE(Attribute, key, fallback);
    const auto found = std::ranges::find(attributes, key, &std::pair<std::string_view, std::string_view>::first);
    return found == attributes.end() ? fallback : std::string(found->second);
}

std::string Node::Required(const std::string& key) const {
    OVERRIDABLE(Required, key);
    const auto found = std::ranges::find(attributes, key, &std::pair<std::string_view, std::string_view>::first);
    if (found == attributes.end()) throw std::runtime_error(fmt::format("{} lacks the attribute {}", name, key));
    return std::string(found->second);
}

int Node::Int32(const std::string& key) const {
    OVERRIDABLE(Int32, key);
    return NumberOrThrow(runtime::ParseInt32(Required(key)), key);
}

int64_t Node::Int64(const std::string& key) const {
    OVERRIDABLE(Int64, key);
    return NumberOrThrow(runtime::ParseInt64(Required(key)), key);
}

Node Parse(const std::string& text) {
    return CheckedManifest(ReadRoot(text, nullptr, Constant::XML_RESULTS, levelsRead));
}

Node Parse(const std::shared_ptr<const std::string>& text) {
    return CheckedManifest(ReadRoot(*text, text, Constant::XML_RESULTS, levelsRead));
}

Node ParseUnpackList(const std::string& text) {
    Node root = ReadRoot(text, nullptr, "Source", 1);
    for (const Node& entry : root.children) CheckNamedModule(entry, "id");
    return root;
}

void CheckModuleName(const std::string& name) {
    if (!runtime::files::IsPlainName(name)) Refuse(name);
}

void CheckFilePlace(const std::string& path, const std::string& folder, const runtime::files::Limits& limits) {
    if (const auto control = std::ranges::find_if(path, [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
        control != path.end()) {
        throw std::runtime_error(fmt::format("{:?} holds a control character", path));
    }
    // The last part is the file's name; the others may be doubled separators or dots, which count for nothing.
    // Looked at in place, since a manifest may hold many thousands of paths, each of many parts.
    constexpr std::string_view separators = "/\\";
    const size_t lastSeparator = path.find_last_of(separators);
    const std::string_view name =
        lastSeparator == std::string::npos ? std::string_view(path) : std::string_view(path).substr(lastSeparator + 1);
    if (name.empty() || name == ".") throw std::runtime_error(path + " names no file");
    for (std::string_view rest = path;;) {
        const size_t end = rest.find_first_of(separators);
        const std::string_view part = rest.substr(0, end);
        // Such files are deleted when found in a folder that is written to.
        if (runtime::files::IsTemporaryName(part))
            throw std::runtime_error(fmt::format("{} has the name of a temporary file", path));
        if (part.size() > limits.name)
            throw std::runtime_error(fmt::format("a part of {} is longer than the file system allows", path));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    if (folder.size() + path.size() > limits.path)
        throw std::runtime_error(fmt::format("{} below {} is longer than the file system allows", path, folder));
}

std::vector<Node> ItemsOf(const Node& root) {
    std::vector<Node> items;
    for (const Node& child : root.children) {
        if (child.AsElement().name != Constant::XML_ITEMS) continue;
        for (const Node& item : child.children) items.push_back(item.AsElement());
    }
    return items;
}

std::string PathOf(const Node& item) {
    const std::string path = item.Attribute(Constant::XML_ITEM_FILEPATH);
    return path.empty() ? "/" + item.Attribute(Constant::XML_ITEM_FILENAME) : path;
}

std::vector<std::string> PathsUnder(const std::string& folder, std::span<const Node> items) {
    std::vector<std::string> paths;
    paths.reserve(items.size());
    for (const Node& item : items) paths.push_back(folder + PathOf(item));
    return paths;
}

std::string HeaderValue(const std::string& text, const std::string& attribute) {
    try {
        const Node root = ReadRoot(text, nullptr, Constant::XML_RESULTS, 1);
        const auto header = std::ranges::find_if(
            root.children, [](const Node& child) { return child.AsElement().name == Constant::XML_RESULT; });
        return header == root.children.end() ? "" : header->Attribute(attribute);
    } catch (const std::runtime_error&) {
        return "";
    }
}

int HeaderNumber(const std::string& text, const std::string& attribute) {
    return runtime::ParseInt32(HeaderValue(text, attribute)).value_or(0);
}

bool IsNewer(const std::string& text, const std::string& other) {
    const auto age = [](const std::string& manifest) {
        return std::pair(HeaderNumber(manifest, Constant::XML_RESCODE),
                         HeaderNumber(manifest, Constant::XML_TIMESTAMP));
    };
    return age(text) > age(other);
}

}  // namespace manifest
