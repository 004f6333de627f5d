// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// What the page's script sees of the core: one session with the window's
// handlers, the grid, the drawing and the separator.
#include <emscripten/bind.h>

#include "form/pressrule.h"
#include "web/browsertextpainter.h"
#include "web/websession.h"

namespace {

// The one session of the page, and the painter its drawing uses.
class PageSession : public WebSession {
public:
    // The four numbers go straight to WebSession; the painter is added here, so the script never
    // has to supply one.
    PageSession(int pictureWidth, int pictureHeight, int gridColCount, int gridRowCount)
        : WebSession(painter_, pictureWidth, pictureHeight, gridColCount, gridRowCount)
    {
    }

private:
    // Static because the base class is constructed before a derived class's own members: an
    // ordinary member would not exist yet when WebSession's constructor receives it. It also
    // outlives each session and is shared if more than one is made.
    static inline BrowserTextPainter painter_;
};

} // namespace

EMSCRIPTEN_BINDINGS(spantree)
{
    using namespace emscripten;

    value_object<HandlerOutcome>("HandlerOutcome")
        .field("failed", &HandlerOutcome::failed)
        .field("error", &HandlerOutcome::error)
        .field("totalShown", &HandlerOutcome::totalShown)
        .field("total", &HandlerOutcome::total)
        .field("told", &HandlerOutcome::told);
    value_object<ShownPicture>("ShownPicture")
        .field("bytes", &ShownPicture::bytes)
        .field("width", &ShownPicture::width)
        .field("height", &ShownPicture::height)
        .field("version", &ShownPicture::version)
        .field("changedX", &ShownPicture::changedX)
        .field("changedY", &ShownPicture::changedY)
        .field("changedWidth", &ShownPicture::changedWidth)
        .field("changedHeight", &ShownPicture::changedHeight)
        .field("error", &ShownPicture::error);
    enum_<GridRows::Change::Kind>("GridChangeKind")
        .value("Cell", GridRows::Change::Kind::Cell)
        .value("RowCount", GridRows::Change::Kind::RowCount);
    value_object<GridRows::Change>("GridChange")
        .field("kind", &GridRows::Change::kind)
        .field("col", &GridRows::Change::col)
        .field("row", &GridRows::Change::row);
    register_vector<GridRows::Change>("GridChanges");
    register_vector<int>("IntList");
    // The logical pixel under a press, from its logical position.
    function("pressPixel", &PressPixel);

    class_<WebSession>("WebSession")
        .function("image1MouseDown", &WebSession::Image1MouseDown)
        .function("button1Click", &WebSession::Button1Click)
        .function("button2Click", &WebSession::Button2Click)
        .function("button3Click", &WebSession::Button3Click)
        .function("followLanguage", &WebSession::FollowLanguage)
        .function("setSeparator", &WebSession::SetSeparator)
        .function("separator", &WebSession::Separator)
        .function("takeGridChanges", &WebSession::TakeGridChanges)
        .function("gridColCount", optional_override([](const WebSession& s) { return s.Grid().ColCount(); }))
        .function("gridRowCount", optional_override([](const WebSession& s) { return s.Grid().RowCount(); }))
        .function("gridFixedCols", optional_override([](const WebSession& s) { return s.Grid().FixedCols(); }))
        .function("gridFixedRows", optional_override([](const WebSession& s) { return s.Grid().FixedRows(); }))
        .function("gridCell", optional_override([](const WebSession& session, int col, int row) {
            return session.Grid().Cell(col, row);
        }))
        .function("vertexCount", &WebSession::VertexCount)
        .function("pickLog", &WebSession::PickLog)
        .function("pixelAt", &WebSession::PixelAt)
        .function("drawn", &WebSession::Drawn)
        .function("inNumberBox", &WebSession::InNumberBox)
        .function(
            "picture", optional_override([](WebSession& session, double ratio) { return session.Picture(ratio); }))
        // The page's own: what changed since the version its canvas shows.
        .function("pictureSince", &WebSession::Picture);
    class_<PageSession, base<WebSession>>("PageSession").constructor<int, int, int, int>();
}
