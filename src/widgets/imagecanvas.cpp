// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/imagecanvas.h"

#include <cstdint>
#include <utility>

#include "drawing/pixelimage.h"
#include "widgets/vectorstate.h"

namespace {

// Qt's 32-bit RGB images keep 0xFF above the colour; the canvas's words hold
// the colour alone.
void MakeOpaque(const PixelImage& image)
{
    for (int y = 0; y < image.Height; ++y)
        for (std::uint32_t* pixel = &image.At(0, y); pixel != &image.At(0, y) + image.Width; ++pixel)
            *pixel |= 0xFF000000;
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

const QImage* ImageCanvas::Picture() const
{
    if (!raster_)
        return nullptr;
    // The operation count tells whether anything was drawn since the last copy, so repeated paints
    // reuse picture_.
    if (picture_.isNull() || pictureDrawn_ != raster_->OperationCount()) {
        // The copy is needed because MakeOpaque writes into it, and the canvas's own words must
        // keep the colour alone.
        picture_ = QImage(reinterpret_cast<const uchar*>(raster_->Pixels()), raster_->Width(), raster_->Height(),
            QImage::Format_RGB32)
                       .copy();
        MakeOpaque({reinterpret_cast<std::uint32_t*>(picture_.bits()), picture_.width(), picture_.height(),
            picture_.bytesPerLine() / qsizetype(sizeof(std::uint32_t))});
        pictureDrawn_ = raster_->OperationCount();
    }
    return &picture_;
}

const QImage& ImageCanvas::Drawing(qreal ratio)
{
    fineShown_ = QImage(); // it may show pixels the update lets go
    // Qt has just painted the widget, with its fill (vectorstate.h).
    ClearVectorUpperHalves();
    // Needs an existing raster_: the caller checks that Picture() is not null first, as
    // TImage::paintEvent does.
    const FinePicture::Update update = fine_.BringUpToDate(*raster_, ratio);
    if (update == FinePicture::Update::Logical)
        return *Picture();
    const PixelImage image = fine_.Image();
    if (update == FinePicture::Update::Drawn)
        MakeOpaque(image);
    // This wraps fine_'s pixels without copying them, so the returned image holds only until the
    // next call.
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
