// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/tform1.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include "widgets/announcer.h"
#include "widgets/errorreport.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // The icon lives in a static library, where the linker keeps it only when asked for.
    Q_INIT_RESOURCE(spantree);
    Form1 = this;
    setupUi(this);
    session_ = std::make_unique<GraphSession>(Image1->Canvas(), StringGrid1->ColCount(), StringGrid1->RowCount());
    StringGrid1->ShowRows(&session_->Grid());
    move(property("screenPosition").toPoint());
    frameCheck_.setSingleShot(true);
    frameCheck_.setInterval(0);
    connect(&frameCheck_, &QTimer::timeout, this, &TForm1::FitOuterSizeToFrame);
    emit Created();
}

TForm1::~TForm1()
{
    // The grid outlives the session's rows: it goes with the window's children.
    StringGrid1->ShowRows(nullptr);
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitOuterSizeToFrame();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FitOuterSizeToFrame();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitOuterSizeToFrame();
}

// Qt reads the frame afresh after each X configure notify, but tells the
// widget only of a change of geometry, and the window manager may change the
// frame without one (see FitOuterSizeToFrame). So each notify has the frame
// looked at again, once Qt has taken the notify in. The send-event bit is
// masked off, since the notify openbox sends itself counts too.
bool TForm1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (eventType == "xcb_generic_event_t" && (event->response_type & ~0x80) == XCB_CONFIGURE_NOTIFY)
        frameCheck_.start();
    return QWidget::nativeEvent(eventType, message, result);
}

// The form stores the window's outer size, frame included. So once the frame
// is known, the client area is made smaller by the frame's width and height.
// The frame may be known at the first show or, under an X11 window manager
// that adds the frame later, only at the move that follows; so each show,
// move and resize looks. A window that never gets a frame keeps the stored
// size as its client area.
//
// A fit may go by a frame that is not yet the final one: restoring a window
// that opened maximised, openbox moves the client into its normal frame
// before it announces that frame's extents, so the first normal move still
// reads the maximised frame. So while the window keeps the size the fit gave
// it, a frame other than the one the fit went by is fitted again. Any other
// size is left alone: the user's own resizing, and later restores, keep
// whatever size they find.
void TForm1::FitOuterSizeToFrame()
{
    // A window that opens maximised or minimised gets its size at its first normal show.
    if (!isVisible() || windowState() != Qt::WindowNoState || !windowHandle())
        return;
    // A size the user chose stays; looked at first, as reading the frame asks the X server.
    if (fittedToFrame_ && size() != fittedSize_)
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull() || (fittedToFrame_ && frame == fittedFrame_))
        return;
    fittedToFrame_ = true;
    fittedFrame_ = frame;
    fittedSize_ = property("outerSize").toSize().shrunkBy(frame);
    resize(fittedSize_);
}

// The sentence is told before the error's box opens, and the box carries it
// too: a screen reader may cut it short when the box's window opens.
void TForm1::ShowOutcome(const HandlerOutcome& outcome)
{
    Tell(outcome.told);
    if (outcome.failed)
        ErrorReport::Show(this, QString::fromStdString(outcome.error), QString::fromStdString(outcome.told));
}

// Only screen readers hear it, and nothing on the screen changes. The drawing
// area's description keeps the last sentence for a screen reader that looks;
// the window's announcer has it said at once, wherever the focus is, the
// same sentence again included.
void TForm1::Tell(const std::string& sentence)
{
    const QString told = QString::fromStdString(sentence);
    Image1->setAccessibleDescription(told);
    Announcer::Of(this)->Announce(told);
}

void TForm1::FormCreate()
{
    session_->FormCreate();
}

void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    ShowOutcome(session_->Image1MouseDown(x, y));
}

void TForm1::Button1Click()
{
    ShowOutcome(
        session_->Button1Click(Edit2->text().toStdString(), Edit3->text().toStdString(), Edit1->text().toStdString()));
}

void TForm1::Button2Click()
{
    const HandlerOutcome outcome = session_->Button2Click();
    if (outcome.totalShown)
        Edit4->setText(QString::fromStdString(outcome.total));
    ShowOutcome(outcome);
}

void TForm1::Button3Click()
{
    ShowOutcome(session_->Button3Click());
}
