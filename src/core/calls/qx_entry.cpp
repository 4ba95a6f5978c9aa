#include "core/calls/qx_entry.h"

#include "core/calls/icall.h"

void QXEntry::Call(const runtime::Values& objs) {
    // A copy, since the delegate may replace itself.
    if (const OnParams delegate = action) delegate(objs);
    if (!luaFunction.IsNull()) ICall::CallOnce(luaFunction, objs);
}

void QXEntry::Fire(std::shared_ptr<QXEntry> entry, const runtime::Values& objs) {
    if (entry) entry->Call(objs);
}
