// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/imagecanvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "drawing/pixelimage.h"
#include "widgets/vectorstate.h"

namespace {

// Qt's 32-bit RGB images keep 0xFF above the colour; the canvas's words hold
// the colour alone.
void MakeOpaque(const PixelImage& image, const PixelBox& box)
{
    for (int y = box.Top; y < box.Bottom; ++y) {
        std::uint32_t* const row = &image.At(box.Left, y);
        for (std::uint32_t* pixel = row; pixel != row + box.Width(); ++pixel)
            *pixel |= 0xFF000000;
    }
}

} // namespace

// Only stores the two callbacks: the picture's size is not asked for until a drawing needs the
// pixels.
ImageCanvas::ImageCanvas(std::function<QSize()> sizeSource, std::function<void()> changed)
    : sizeSource_(std::move(sizeSource)), changed_(std::move(changed))
{
}

RasterCanvas& ImageCanvas::Surface()
{
    // The size is read once; resizing the area later does not change the picture.
    if (!raster_) {
        const QSize size = sizeSource_();
        raster_ = std::make_unique<RasterCanvas>(size.width(), size.height(), text_);
    }
    // SetPenColor and MoveTo only store their values here, so they work before the picture exists
    // and do not create it. The stored pen is therefore set again before each drawing.
    raster_->SetPenColor(penColor_);
    raster_->MoveTo(penPosition_.x(), penPosition_.y());
    return *raster_;
}

const QImage* ImageCanvas::Picture()
{
    if (!raster_)
        return nullptr;
    fine_.BringUpToDate(*raster_, 1);
    ShowLogical();
    return &picture_;
}

void ImageCanvas::ShowLogical()
{
    // The first update at ratio 1 changes all of the picture.
    if (picture_.isNull())
        picture_ = QImage(raster_->Width(), raster_->Height(), QImage::Format_RGB32);
    const PixelBox changed = fine_.Changed().Within(picture_.width(), picture_.height());
    if (changed.Empty())
        return;
    const PixelImage shown{reinterpret_cast<std::uint32_t*>(picture_.bits()), picture_.width(), picture_.height(),
        picture_.bytesPerLine() / qsizetype(sizeof(std::uint32_t))};
    for (int y = changed.Top; y < changed.Bottom; ++y) {
        const std::uint32_t* row = raster_->Pixels() + static_cast<std::ptrdiff_t>(y) * raster_->Width();
        std::copy(row + changed.Left, row + changed.Right, &shown.At(changed.Left, y));
    }
    MakeOpaque(shown, changed);
}

const QImage& ImageCanvas::Drawing(qreal ratio)
{
    fineShown_ = QImage(); // it may show pixels the update lets go
    // Qt has just painted the widget, with its fill (vectorstate.h).
    ClearVectorUpperHalves();
    if (fine_.BringUpToDate(*raster_, ratio) == FinePicture::Update::Logical) {
        ShowLogical();
        return picture_;
    }
    const PixelImage image = fine_.Image();
    MakeOpaque(image, fine_.Changed().Within(image.Width, image.Height));
    fineShown_ = QImage(reinterpret_cast<const uchar*>(image.Pixels), image.Width, image.Height,
        image.Stride * qsizetype(sizeof(std::uint32_t)), QImage::Format_RGB32);
    fineShown_.setDevicePixelRatio(image.Ratio);
    return fineShown_;
}

void ImageCanvas::LineTo(int x, int y)
{
    Surface().LineTo(x, y);
    // Surface() moves the pen to penPosition_ each time, so without this the next LineTo would
    // start from the old point instead of this line's end.
    penPosition_ = QPoint(x, y);
    changed_();
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Surface().Ellipse(x1, y1, x2, y2);
    changed_();
}

void ImageCanvas::TextOut(int x, int y, const std::string& text)
{
    Surface().TextOut(x, y, text);
    changed_();
}
