/*
 * Calls a small Java class from C++ and checks results, errors and the lifetime of objects. The
 * Java fixture adds a JavaLayer to RuntimeTest; its tests reach static members through a JavaClass
 * and instance members through the JavaObject that New gives. NoJava leaves the layer out, so the
 * last test can watch a class become available once it makes a layer itself.
 */
#include <fstream>

#include "java/java_layer.h"
#include "support/fixtures.h"

using namespace runtime;
using namespace std::string_literals;

namespace {

class Java : public RuntimeTest, public JavaLayer {};
using NoJava = RuntimeTest;

// Linux lists the files mapped into a process in /proc/self/maps, so this tells whether the
// library is loaded, not whether a machine is running.
bool IsMachineLoaded() {
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), {}).find("libjvm.so") != std::string::npos;
}

TEST_F(Java, FindsMembersByNameAndArgumentTypes) {
    const JavaClass specimen("qx.test.Specimen");
    const JavaObject object = specimen.New();
    const std::pair<JavaValue, const char*> cases[] = {
        {true, "boolean"}, {1, "int"}, {1.f, "float"}, {"a", "String"}, {object, "Specimen"}, {JavaBytes(), "byte[]"}};
    for (const auto& [argument, kind] : cases) EXPECT_EQ(specimen.CallStatic<std::string>("kind", argument), kind);
    EXPECT_EQ(specimen.CallStatic<float>("half", 3.f), 1.5f);
    EXPECT_EQ(specimen.CallStatic<std::string>("nothing"), "");

    object.Call("add", 2);
    EXPECT_EQ(object.Call<int>("add", 3), 5);
    EXPECT_TRUE(object.Call<bool>("equals", object));
    EXPECT_FALSE(object.Call<bool>("equals", nullptr));

    EXPECT_EQ(specimen.GetStatic<int>("count"), -7);
    EXPECT_EQ(specimen.GetStatic<float>("ratio"), 0.25f);
    EXPECT_TRUE(specimen.GetStatic<bool>("flag"));
}

TEST_F(Java, TextsAndBytesCrossUnchanged) {
    const JavaClass specimen("qx.test.Specimen");
    EXPECT_EQ(specimen.GetStatic<std::string>("greeting"), "你好😀");
    // The s suffix keeps the zero inside the second text, where a plain literal would end at the
    // a. JNI's modified UTF-8 would write that zero as two bytes and 😀 as six, so the comparison
    // with raw bytes demands standard UTF-8. Each direction is checked alone, so that two opposite
    // errors cannot cancel out.
    for (const std::string& text : {""s, "a\0b"s, "汉字😀"s}) {
        EXPECT_EQ(specimen.CallStatic<JavaBytes>("encode", text).bytes, text);
        EXPECT_EQ(specimen.CallStatic<std::string>("decode", JavaBytes{text}), text);
    }
}

TEST_F(Java, EveryFailureIsAnErrorAndTheMachineGoesOn) {
    const JavaClass specimen("qx.test.Specimen");
    // Arguments are not widened: the first test finds half with 3.f, but the int 1 does not match
    // it. Nor is add, an instance method, found through the class.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { JavaClass("qx.test.Absent"); }, "'qx.test.Absent' cannot be loaded"},
        {[&] { specimen.CallStatic("absent"); }, "no method 'absent'"},
        {[&] { specimen.CallStatic("half", 1); }, "no method 'half'"},
        {[&] { specimen.CallStatic("add", 1); }, "no method 'add'"},
        {[&] { specimen.CallStatic("big"); }, "gives a long"},
        {[&] { specimen.CallStatic<int>("nothing"); }, "not of the expected type"},
        {[&] { specimen.GetStatic<int>("absent"); }, "absent"},
        {[] { JavaObject().Call("add", 1); }, "called on null"},
    };
    for (const auto& [action, message] : cases) EXPECT_THAT(ErrorOf(action), HasSubstr(message));

    Fail("login", "没有网络");
    try {
        JavaClass("qx.test.LoginBridge").CallStatic("login");
        ADD_FAILURE() << "nothing was thrown";
    } catch (const JavaError& error) {
        EXPECT_STREQ(error.what(), "没有网络");
        EXPECT_THAT(error.stackTrace(), testing::StartsWith("java.lang.IllegalStateException: 没有网络"));
        EXPECT_THAT(error.stackTrace(), HasSubstr("LoginBridge.login"));
    }
    EXPECT_EQ(Calls(), "login()");
}

TEST_F(Java, AnObjectIsReleasedWithItsLastHandle) {
    const JavaClass specimen("qx.test.Specimen");
    JavaObject object = specimen.New();
    object.Call("add", 1);
    // The object has now been both receiver and argument; a reference left behind by either call
    // would keep it alive after the handle is cleared below.
    specimen.CallStatic("kind", object);
    EXPECT_TRUE(specimen.CallStatic<bool>("latestIsAlive"));
    object = {};
    EXPECT_FALSE(specimen.CallStatic<bool>("latestIsAlive"));
}

// The first check needs a process in which libjvm.so is not mapped yet; an earlier test that
// leaves it loaded would make it fail.
TEST_F(NoJava, EveryClassIsMissingAndTheMachineIsLoadedOnlyWithALayer) {
    EXPECT_THROW(JavaClass("java.lang.String"), JavaError);
    EXPECT_FALSE(IsMachineLoaded());

    const JavaLayer layer;
    EXPECT_NO_THROW(JavaClass("java.lang.String"));
    EXPECT_TRUE(IsMachineLoaded());
}

}  // namespace
