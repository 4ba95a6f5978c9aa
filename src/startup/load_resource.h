#pragma once

#include <map>

#include "runtime/scene/scene_object.h"

/// On "Main": builds the start-up canvas from the built-in templates below "StartPrefab/", applies the code patch,
/// and offers the scripts a few helpers.
class LoadResource final : public runtime::Component {
public:
    using Template = std::shared_ptr<runtime::SceneObject>;

    static const runtime::Description description;

    LoadResource();
    /// Adds the component to "Main" when there is none.
    static LoadResource& Instance();
    /// Whether the start-up canvas has been built.
    static bool IsReadyAllData();

    /// Keeps the scene's "CanvasMain", or makes one, and gives it its background.
    void LoadUIResoures();
    /// Null when there is no such template.
    Template GetPrefabUIFromResources(const std::string& name);

    /// For the legacy module hosts: puts a module's own canvas in place of the present one, and then calls back.
    /// Throws when its folder lacks "CanvasMain", "PanelBg" or "PanelTips".
    void LoadMoreGameMainResoures(const std::string& module, const std::function<void()>& callback);
    void InitMoreGameStartUI();
    /// One of that module's templates; throws when it has no such.
    Template GetPrefab(const std::string& name);

    /// Runs the hall's code patch in a later frame, if its bytes have the digest that the installed manifest gives.
    void LoadCodePatch();

    /// Saves an area of the screen as a picture, once the frame has been drawn.
    void Screenshot(int x, int y, int width, int height);
    /// The address of an avatar in another size.
    std::string GetWXHeadUrl(const std::optional<std::string>& url, int size);
    /// Fetches the path and drops the answer; the other arguments are not used.
    void LoadShareImage(int type, const std::string& text, int fontSize, int paddingRight, int paddingBottom,
                        const std::string& path);
    /// Does nothing.
    void ShareAndroidImage(int platform, const std::string& text, int fontSize, int paddingRight, int paddingBottom);

private:
    void OnCreate() override;

    static inline bool isReadyAllData = false;
    static inline std::map<std::string, Template> dicPrefab;
    static inline runtime::Ref<LoadResource> instance;
};
