/*
 * Folds CR LF into LF, splits there, and drops one empty last piece, so a final line break adds no
 * line.
 */
#include "core/text/lines.h"

#include "runtime/base/strings.h"

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines = runtime::Split(runtime::ReplaceAll(text, "\r\n", "\n"), "\n");
    if (lines.back().empty()) lines.pop_back();
    return lines;
}
