// Writes the constructors of the classes in startup/manifests/snapshots.h, from two manifests.

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "core/config/constant.h"
#include "runtime/io/files.h"
#include "startup/manifests/manifest.h"

namespace {

namespace files = runtime::files;

/// A C++ string literal.
std::string Quoted(const std::string& text) {
    std::string literal = "\"";
    for (const unsigned char c : text) {
        const bool isPlain = c >= ' ' && c <= '~' && c != '"' && c != '\\' && c != '?';
        literal += isPlain ? std::string(1, static_cast<char>(c)) : fmt::format("\\{:03o}", c);
    }
    return literal + '"';
}

std::string Constructor(const std::string& className, const std::string& path, std::vector<std::string> extraFields) {
    const std::string text = files::Read(path);
    std::vector<std::string> fields{"timestamp", "version", "rescode",    "code",
                                    "platform",  "gameid",  "modulename", "autodownloadsize"};
    fields.insert(fields.end(), extraFields.begin(), extraFields.end());

    std::string source = fmt::format("{0}::{0}() {{\n    OVERRIDABLE_NEW({0});\n", className);
    for (const std::string& field : fields)
        source += fmt::format("    {} = {};\n", field, Quoted(manifest::HeaderValue(text, field)));
    source += "    items = {\n";
    for (const manifest::Node& item : manifest::ItemsOf(manifest::Parse(text))) {
        source += fmt::format("        {{{}, {}, {}, {}, {}}},\n", item.Int32(Constant::XML_ITEM_ID),
                              item.Int64(Constant::XML_ITEM_SIZE), Quoted(item.Attribute(Constant::XML_ITEM_FILEMD5)),
                              Quoted(item.Attribute(Constant::XML_ITEM_FILENAME)), Quoted(manifest::PathOf(item)));
    }
    return source + "    };\n}\n";
}

constexpr const char* frame = R"(// Written by qxsnap; do not edit.

#include "script/override.h"
#include "startup/manifests/snapshots.h"

namespace QX::Framework {{

{}
{}
}}  // namespace QX::Framework
)";

}  // namespace

int main(int argc, char** argv) {
    std::string hall, mainModule, output;
    CLI::App parser("Writes the C++ source of the built-in manifest snapshots.", "qxsnap");
    parser.add_option("--hall", hall, "The hall's manifest")->required();
    parser.add_option("--main", mainModule, "The main module's manifest")->required();
    parser.add_option("--output", output, "The source file to write")->required();
    CLI11_PARSE(parser, argc, argv);

    try {
        const std::string first = Constructor("XML_Hall", hall, {});
        const std::string second = Constructor("XML_Tovrel", mainModule, {Constant::XML_REQHALLMINVER});
        files::Replace(output, fmt::format(frame, first, second));
    } catch (const std::exception& error) {
        fmt::print(stderr, "qxsnap: {}\n", error.what());
        return 2;
    }
}
