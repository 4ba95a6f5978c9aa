#pragma once

#include "platform/isdk.h"
#include "runtime/scene/component.h"

namespace QX::Framework {

/// The component on "Main" that owns the platform's `ISDK` and passes its answers to the scripts.
class SDKMgr final : public runtime::Component {
public:
    static const runtime::Description description;

    SDKMgr();
    /// Adds the component to "Main" when it is missing.
    static SDKMgr& Instance();

    /// The first call makes the implementation, takes over the channel's settings and picks the update server.
    ISDK& SDKFramework();
    /// Hands a native answer to `GameLoop::luaSDKCallBack`.
    void OnSDKReturn(const std::string& szJson);

private:
    void InitChannelData();

    static inline runtime::Ref<SDKMgr> mInstance;

    std::shared_ptr<ISDK> sdkFramework;
};

}  // namespace QX::Framework
