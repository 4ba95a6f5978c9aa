#include "startup/load_scene.h"

#include "runtime/scene/scenes.h"
#include "support/fixtures.h"

TEST_F(RuntimeTest, ThePreloaderGoesOnToLogonOnlyWithBothTemplates) {
    package.Write("scenes/Logon.json", R"({"objects": []})");
    package.Write("assets/Res/canvasmain.ab", qxpack::Zip({{"CanvasMain.json", "{}"}, {"Notes.txt", ""}}));
    package.Write("assets/Res/panelbg.ab", "not a bundle");
    Add<LoadScene>();
    RunUntil([&] { return LoadScene::FirstLoadPrefab.size() == 1 && !Errors().empty(); });
    EXPECT_NE(runtime::Scenes::current(), "Logon");

    package.Write("assets/Res/panelbg.ab", qxpack::Zip({{"PanelBg.json", "{}"}}));
    Add<LoadScene>();
    RunUntil([] { return runtime::Scenes::current() == "Logon"; });
    EXPECT_EQ(runtime::SceneObject::Instantiate(*LoadScene::FirstLoadPrefab.at("PanelBg")).name(), "PanelBg(Clone)");
}
