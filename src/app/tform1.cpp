// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/tform1.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>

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

// The form stores the window's outer size, frame included. So once the frame
// is known, the client area is made smaller by the frame's width and height.
// The frame may be known at the first show or, under an X11 window manager
// that adds the frame later, only at the move that follows; so each show,
// move and resize looks, until the first time there is a frame. After that
// the size is left alone: later shows, restores and the user's own resizing
// keep whatever size they find. A window that never gets a frame keeps the
// stored size as its client area.
void TForm1::FitOuterSizeToFrame()
{
    // A window that opens maximised or minimised gets its size at its first normal show.
    if (fittedToFrame_ || !isVisible() || windowState() != Qt::WindowNoState || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    fittedToFrame_ = true;
    resize(property("outerSize").toSize().shrunkBy(frame));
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
