/*
 * Describes an empty component to the runtime under the name "IOSIAP".
 */
#include "platform/ios_iap.h"

#include "script/override.h"

const runtime::Description IOSIAP::description = runtime::Describe<IOSIAP, Component>("IOSIAP");

IOSIAP::IOSIAP() { OVERRIDABLE_NEW(IOSIAP); }
