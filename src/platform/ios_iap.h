#pragma once

#include "runtime/scene/component.h"

/// Reserved for in-app purchases on iOS; the shell implements none.
class IOSIAP final : public runtime::Component {
public:
    static const runtime::Description description;

    IOSIAP();
};
