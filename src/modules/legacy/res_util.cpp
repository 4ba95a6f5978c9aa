/*
 * Reads the package's list of resource types into lines, once, when the shared instance is first
 * asked for.
 */
#include "modules/legacy/res_util.h"

#include "core/text/lines.h"
#include "runtime/base/strings.h"
#include "runtime/io/local_address.h"
#include "runtime/loop/application.h"
#include "script/override.h"

ResUtil::ResUtil() { OVERRIDABLE_NEW(ResUtil); }

ResUtil& ResUtil::Instance() {
    OVERRIDABLE_STATIC(Instance);
    if (!instance) {
        const auto made = std::make_shared<ResUtil>();
        made->Init();
        // Stored only after Init has returned, so a read that throws leaves no half-filled
        // instance and the next call tries again.
        instance = made;
    }
    return *instance;
}

void ResUtil::Init() {
    OVERRIDABLE(Init);
    const std::string text = runtime::local::Read(runtime::Application::streamingFolder() + "/ResTypeConfig.txt");
    fileModeTypes = SplitLines(runtime::WithoutByteOrderMark(text));
}
