#include "qeledit/components/QelPackageIcon.h"

#include "qeledit/components/QelPackageModule.h"
#include "qeledit/framework/graphics/Bitmap.h"

using namespace fw;

std::vector<TIconImage> QelPackageIcon() {
    TBitmap picture;
    picture.LoadFromResourceName(QelPackageInstance(), "TQELEDIT");
    const TIconImage image =
        IconImageFromGlyph(picture, RECT{0, 0, picture.Width(), picture.Height()});
    return {ScaleIconImage(image, 16), ScaleIconImage(image, 32), ScaleIconImage(image, 48)};
}
