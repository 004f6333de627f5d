// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "graph/graphstore.h"
#include "session/graphsession.h"
#include "ui_tform1.h"

// The one window. Its controls, layout and event bindings come from tform1.ui;
// the handlers hand their work to the session and show what it returns.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const GraphStore& Store() const { return session_->Store(); }

signals:
    void Created();

private slots:
    void FormCreate();
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // The sentence, and the error's box if the handler ended in one.
    void ShowOutcome(const HandlerOutcome& outcome);
    void Tell(const std::string& sentence);
    void FitOuterSizeToFrame();

    // Made once the form has made the drawing area and the grid it works on.
    std::unique_ptr<GraphSession> session_;
    bool fittedToFrame_ = false;
    // The frame the last fit went by, and the client size it asked for.
    QMargins fittedFrame_;
    QSize fittedSize_;
    // Looks at the frame again once the X events at hand are handled.
    QTimer frameCheck_;
};

// The main window, set while it is being created.
extern TForm1* Form1;
