// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/finepicture.h"
#include "drawing/rastercanvas.h"
#include "form/gridrows.h"
#include "session/graphsession.h"
#include "web/textboxrecorder.h"
#include "web/textcheckingcanvas.h"

// A picture in the byte order a browser's image data takes (R, G, B, A),
// its version, the box of its pixels that may differ from the version its
// caller shows, and the error's text if it could not all be drawn.
struct ShownPicture {
    std::uintptr_t bytes = 0;
    int width = 0;
    int height = 0;
    std::uint32_t version = 0;
    int changedX = 0;
    int changedY = 0;
    int changedWidth = 0;
    int changedHeight = 0;
    std::string error;
};

// The window for the page: the session the desktop's window also runs, over
// the page's drawing, and what the page reads of them. Nothing here decides
// a rule.
class WebSession {
public:
    // The drawing area's size and the grid's first column and row counts,
    // as the form gives them.
    WebSession(TextPainter& text, int pictureWidth, int pictureHeight, int gridColCount, int gridRowCount);

    HandlerOutcome Image1MouseDown(int x, int y);
    HandlerOutcome Button1Click(
        const std::string& edit2Text, const std::string& edit3Text, const std::string& edit1Text);
    HandlerOutcome Button2Click();
    HandlerOutcome Button3Click();

    // The decimal separator for a browser language such as "ru-RU", as the
    // desktop chooses it for a locale name; or set directly.
    void FollowLanguage(const std::string& language);
    void SetSeparator(const std::string& separator);
    std::string Separator() const;

    // The grid: its sizes, its cells, and what changed since the last call.
    const GridRows& Grid() const { return session_.Grid(); }
    std::vector<GridRows::Change> TakeGridChanges();

    // The store as far as the page and its tests read it.
    int VertexCount() const { return session_.Store().VertexCount; }
    // From, To, Round of every logged pick, one after another.
    std::vector<int> PickLog() const;

    // The logical picture: 0xRRGGBB, or -1 outside it or before anything is drawn.
    int PixelAt(int x, int y) const;
    bool Drawn() const { return canvas_.OperationCount() > 0; }
    bool InNumberBox(int x, int y) const { return textBoxes_.Contains(x, y); }

    // The drawing at a device pixel ratio, brought up to date: at ratio 1
    // the logical picture; at any other, the fine picture.
    // shown: the version of the picture the caller shows, 0 for none. The
    // changed box is the whole picture unless that is the version this
    // update starts from: a caller that missed one sees all of it again.
    ShownPicture Picture(double ratio, std::uint32_t shown = 0);

private:
    // words (0xRRGGBB, width × height) in the canvas's byte order, only
    // inside changed: the box the update that gave them tells.
    ShownPicture Shown(const std::uint32_t* words, int width, int height, PixelBox changed, std::uint32_t shown,
        const std::string& error);

    std::vector<GridRows::Change> gridChanges_;
    TextPainter& text_;
    RasterCanvas canvas_;
    TextBoxRecorder textBoxes_{canvas_, text_};
    TextCheckingCanvas checkedText_;
    GraphSession session_;
    FinePicture fine_;
    std::vector<std::uint32_t> shown_; // the picture shown, as the bytes R, G, B, A a canvas takes
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    std::uint32_t version_ = 1; // of the picture shown, counting each change
    int pictureWidth_;
    int pictureHeight_;
};
