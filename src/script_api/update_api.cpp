#include "script/api.h"
#include "startup/manifests/xml_manager.h"
#include "startup/update/module_check.h"

namespace {

using namespace QX::Framework;

void BindManifests(script::Api& api) {
    api.Class<XMLManager>("QX.Framework.XMLManager")
        .Constructor<>()
        .StaticProperty("Instance", [] { return &XMLManager::Instance(); })
        .Method("GetXmlInfo", &XMLManager::GetXmlInfo)
        .Method("GetXmlInfoCount", &XMLManager::GetXmlInfoCount)
        .Method("GetHotFilesSize", &XMLManager::GetHotFilesSize)
        .Method("BoAutoLoad", &XMLManager::BoAutoLoad)
        .Method("isForceUpdate", &XMLManager::isForceUpdate)
        .Method("FormatXmlNode", &XMLManager::FormatXmlNode)
        .Method("GetXmlResVersionCode", &XMLManager::GetXmlResVersionCode)
        .Method("GetXmlResTimestamp", &XMLManager::GetXmlResTimestamp)
        .Method("GetXmlResultsNodeValue", &XMLManager::GetXmlResultsNodeValue)
        .Method("GetunpackInfo", &XMLManager::GetunpackInfo)
        .Method("UnpackCompare", &XMLManager::UnpackCompare);

    api.Class<XmlInfo>("QX.Framework.XmlInfo")
        .Constructor<std::string>()
        .Property("PersistentXmlStr", &XmlInfo::PersistentXmlStr)
        .Method("ResetXML", &XmlInfo::ResetXML)
        .Method("loadWebXml", &XmlInfo::loadWebXml)
        .Method("loadLuaZip", &XmlInfo::loadLuaZip)
        .Method("GetDiffFiles", &XmlInfo::GetDiffFiles)
        .Method("GetAllFiles", &XmlInfo::GetAllFiles)
        .Method("GetABData", &XmlInfo::GetABData)
        .Method("GetDiffFileCount", &XmlInfo::GetDiffFileCount)
        .Method("GetDiffFile", &XmlInfo::GetDiffFile)
        .Method("isExists", &XmlInfo::isExists)
        .Method("GetDiffFileSize", &XmlInfo::GetDiffFileSize)
        .Method("LoadXML", &XmlInfo::LoadXML)
        .Method("ModuleXmlEdit", &XmlInfo::ModuleXmlEdit)
        .Method("FormatXmlResultNode", &XmlInfo::FormatXmlResultNode)
        .Method("GetXmlStringNode", &XmlInfo::GetXmlStringNode)
        .Method("GetXmlIntNode", &XmlInfo::GetXmlIntNode)
        .Method("GetWebXmlIntNode", &XmlInfo::GetWebXmlIntNode)
        .Method("GetPersistentXmlIntNode", &XmlInfo::GetPersistentXmlIntNode)
        .Method("ReplacePersistentXml", &XmlInfo::ReplacePersistentXml)
        .Method("PersistentDataExist", &XmlInfo::PersistentDataExist)
        .Method("GetLocalXml", &XmlInfo::GetLocalXml)
        .Method("Clean", &XmlInfo::Clean)
        .Method("ToString", &XmlInfo::ToString);
}

void BindModuleCheck(script::Api& api) {
    using Entry = ModuleCheck::ModuleXMLInfo;
    api.Class<Entry>("QX.Framework.ModuleCheck.ModuleXMLInfo")
        .Constructor<>()
        .Field("id", &Entry::id)
        .Field("size", &Entry::size)
        .Field("fileName", &Entry::fileName)
        .Field("fileMD5", &Entry::fileMD5);

    api.Class<ModuleCheck>()
        .Property("Module", &ModuleCheck::Module)
        .Property("folderpath", &ModuleCheck::folderpath)
        .Field("webXml", &ModuleCheck::webXml)
        .Field("StopDownLoad", &ModuleCheck::StopDownLoad)
        .Property("Instance", &ModuleCheck::Instance, &ModuleCheck::SetInstance)
        .Method("InitData", &ModuleCheck::InitData)
        .Method("ModuleExist", &ModuleCheck::ModuleExist)
        .Method("CheckGame", &ModuleCheck::CheckGame)
        .Method("UpdateModule", &ModuleCheck::UpdateModule)
        .Method("DownLoadModule", &ModuleCheck::DownLoadModule)
        .Method("StopAll", &ModuleCheck::StopAll)
        .Method("LoadwebXml", &ModuleCheck::LoadwebXml)
        .Method("ReplaceXml", &ModuleCheck::ReplaceXml)
        .Method("LoadData", &ModuleCheck::LoadData)
        .Method("DownModuleFile", &ModuleCheck::DownModuleFile)
        .Method("WWWLoadFile", &ModuleCheck::WWWLoadFile)
        .Method("FormatXmlNode", &ModuleCheck::FormatXmlNode)
        .Method("GetXmlResultsNodeValue", &ModuleCheck::GetXmlResultsNodeValue)
        .Method("GetXmlResVersionCode", &ModuleCheck::GetXmlResVersionCode)
        .Method("CheckLocalCoachFile", &ModuleCheck::CheckLocalCoachFile)
        .Method("GetPersistentAssetPath", &ModuleCheck::GetPersistentAssetPath)
        .Method("GetWebAssetPath", &ModuleCheck::GetWebAssetPath)
        .Method("GetStreamAssetPath", &ModuleCheck::GetStreamAssetPath);
}

const script::Binding manifests(BindManifests), moduleCheck(BindModuleCheck);

}  // namespace
