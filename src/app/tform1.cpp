// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "app/tform1.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>

#include <exception>

#include "display/stepdisplay.h"
#include "graph/edgeentry.h"
#include "graph/vertexplacement.h"
#include "rounds/rounddriver.h"
#include "widgets/errorreport.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // The icon lives in a static library, where the linker keeps it only when asked for.
    Q_INIT_RESOURCE(spantree);
    Form1 = this;
    setupUi(this);
    move(property("screenPosition").toPoint());
    emit Created();
}

TForm1::~TForm1()
{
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

// The stored size is the outer one, frame included. Where the frame is known
// at the first show the client area gives up what it takes there; an X11
// window manager frames the window only after that, and tells the frame by
// the move that follows. Either way it happens once: later shows, restores
// and the user's own resizing keep the size they find. Without a frame the
// client area keeps the stored size.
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

template <typename Work>
void TForm1::Guarded(Work work)
{
    try {
        work();
    } catch (const std::exception& error) {
        ErrorReport::Show(this, QString::fromStdString(error.what()));
    }
}

void TForm1::FormCreate()
{
    ::FormCreate(store_);
}

void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    Guarded([&] { PlaceVertex(store_, Image1->Canvas(), x, y); });
}

void TForm1::Button1Click()
{
    Guarded([&] {
        EnterEdge(store_, Image1->Canvas(), StringGrid1->Rows(), Edit2->text().toStdString(),
            Edit3->text().toStdString(), Edit1->text().toStdString());
    });
}

void TForm1::Button2Click()
{
    Guarded([&] {
        RunRounds(store_);
        Edit4->setText(QString::fromStdString(TotalWeightText(store_)));
    });
}

void TForm1::Button3Click()
{
    Guarded([&] { ShowNextStep(store_, Image1->Canvas()); });
}
