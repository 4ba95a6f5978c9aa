#include "modules/bundles/image_collection.h"

#include "script/override.h"

const runtime::Description ImageCollection::description =
    runtime::Describe<ImageCollection, DataAsset>("ImageCollection").Field("images", &ImageCollection::images);

ImageCollection::ImageCollection() { OVERRIDABLE_NEW(ImageCollection); }

void ImageCollection::Release() {
    OVERRIDABLE(Release);
    images.reset();
}
