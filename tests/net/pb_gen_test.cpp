#include "net/protocol/pb_gen.h"

#include <filesystem>

#include "support/fixtures.h"

class PbGenTest : public RuntimeTest {
protected:
    void UsePackage(const std::string& name) { runtime::Application::Configure({"", "", package / name, data.path()}); }
    static void ReadConfig(PbGen& generator, const std::string& path) { generator.ReadConfig(path); }
};

TEST_F(PbGenTest, PreparesAModuleAndKeepsHostileNamesOutOfTheBatchFile) {
    UsePackage("a & b");
    PbGen("MJ");
    EXPECT_TRUE(package.Has("a & b/AssetsPackage/MJ/pb"));
    EXPECT_EQ(package.Read("a & b/AssetsPackage/MJ/PBShell.bat"),
              "cd %~dp0\nfor %%i in (proto/*.proto) do (\n\"" + package / "a & b/Tools/ProtoBuf/protoc.exe" +
                  "\" --proto_path=./proto --descriptor_set_out=./pb/%%~ni.pb ./proto/%%i\n)\n");

    for (const char* name : {"..", "../x", ""}) EXPECT_THROW(PbGen{name}, std::invalid_argument);
    UsePackage("%PATH%");
    EXPECT_THROW(PbGen("MJ"), std::invalid_argument);
}

TEST_F(PbGenTest, TheCommandPassesNamesAsTheyAreAndReportsFailure) {
    UsePackage("app");
    const std::string folder = package / "it's $(exit) ;";
    package.Write("it's $(exit) ;/proto/a b.proto", "");
    PbGen generator("MJ");
    ReadConfig(generator, folder);
    EXPECT_FALSE(generator.ExcutePbCommand());

    const std::string compiler =
        package.Write("Tools/Protobuf/protoc.exe/protoc", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.log\"");
    std::filesystem::permissions(compiler, std::filesystem::perms::owner_all);
    EXPECT_TRUE(generator.ExcutePbCommand());
    EXPECT_EQ(package.Read("Tools/Protobuf/protoc.exe/protoc.log"),
              "--descriptor_set_out=" + folder + "/pb/a b.pb\n" + folder + "\n./Wren/proto/a b.proto\n");
}
