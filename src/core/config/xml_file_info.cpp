#include "core/config/xml_file_info.h"

#include "script/override.h"

namespace QX::Framework {

const runtime::Description XMLFileInfo::description = runtime::Describe<XMLFileInfo>("QX.Framework.XMLFileInfo")
                                                          .Field("id", &XMLFileInfo::id)
                                                          .Field("gameID", &XMLFileInfo::gameID)
                                                          .Field("size", &XMLFileInfo::size)
                                                          .Field("fileName", &XMLFileInfo::fileName)
                                                          .Field("fileMD5", &XMLFileInfo::fileMD5)
                                                          .Field("platform", &XMLFileInfo::platform)
                                                          .Field("loadType", &XMLFileInfo::loadType)
                                                          .Field("filePath", &XMLFileInfo::filePath)
                                                          .Field("gameName", &XMLFileInfo::gameName)
                                                          .Field("urlPath", &XMLFileInfo::urlPath);

XMLFileInfo::XMLFileInfo() { OVERRIDABLE_NEW(XMLFileInfo); }

}  // namespace QX::Framework
