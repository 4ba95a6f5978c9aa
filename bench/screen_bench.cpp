/*
 * Measures what a screen of 1,000 overlapping graphics costs: the meshes rebuilt, the layouts put
 * out of date, the frame time and the draw calls. Rebuilds are read as differences of a running
 * total, so the first build has to be over before a measurement starts.
 */
#include "measure.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "support/screen.h"

using namespace runtime;

namespace {

constexpr int count = 1000;

template <class T>
std::vector<T*> Fill(ScreenSandbox& screen) {
    std::vector<T*> graphics;
    for (int i = 0; i < count; ++i) {
        // The graphics form 40 columns and 25 rows; number 41 lands at 5, 4. At 60 by 30 they
        // overlap their neighbours.
        graphics.push_back(&screen.Place<T>({static_cast<float>(i % 40 * 5), static_cast<float>(i / 40 * 4), 60, 30}));
    }
    return graphics;
}

double RebuildsOf(const Work& work) {
    const int64_t before = Graphic::rebuildCount();
    work();
    return static_cast<double>(Graphic::rebuildCount() - before);
}

}  // namespace

FIGURES(ScreenOfTexts) {
    ScreenSandbox screen;
    screen.InstallFont();
    const std::vector<Text*> texts = Fill<Text>(screen);
    int score = 0;
    const auto change = [&](int howMany) {
        // The score goes up with each text, so no text is ever set to what it already shows.
        for (Text* text : std::span(texts).first(howMany)) text->SetText("得分 " + std::to_string(++score));
        screen.RunFrames();
    };
    // Gives all the texts their first meshes before anything is counted.
    change(count);

    int layoutNotices = 0;
    RectTransform::layoutChanged().Add([&](RectTransform&) { ++layoutNotices; }, &screen);
    Report("meshes rebuilt in 100 unchanged frames", RebuildsOf([&] { screen.RunFrames(100); }), 0);
    Report("layouts put out of date in those frames", layoutNotices, 0);
    // Ends the counting before the texts below change on purpose.
    RectTransform::layoutChanged().Remove(&screen);

    Report("meshes rebuilt when one text of 1,000 changes", RebuildsOf([&] { change(1); }), 1);
    Report("that frame's time / one in which all change", TimeRatio([&] { change(1); }, [&] { change(count); }), 0.05);
}

FIGURES(ScreenOfImages) {
    ScreenSandbox screen;
    const auto sprite = Sprite::Whole(std::make_shared<Texture>(8, 8, white32));
    for (Image* image : Fill<Image>(screen)) image->SetSprite(sprite);
    screen.Shot();
    Report("draw calls for 1,000 images of one texture", Display::drawCalls(), 1);
}
