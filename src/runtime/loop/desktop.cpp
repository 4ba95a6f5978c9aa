#include "runtime/loop/desktop.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace runtime {

bool Desktop::ShowWindowOfClass([[maybe_unused]] const std::string& className, [[maybe_unused]] int command) {
#ifdef _WIN32
    if (const HWND window = FindWindowA(className.c_str(), nullptr)) {
        ShowWindow(window, command);
        return true;
    }
#endif
    return false;
}

}  // namespace runtime
