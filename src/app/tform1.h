// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

#include <string>

#include "display/narration.h"
#include "graph/graphstore.h"
#include "ui_tform1.h"

// The one window. Its controls, layout and event bindings come from tform1.ui;
// the handlers hand their work to the graph, the rounds and the step display.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const GraphStore& Store() const { return store_; }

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

private:
    // Runs a handler's work; an error it raises ends it there and is reported.
    template <typename Work>
    void Guarded(Handler handler, Work work);
    void Tell(const std::string& sentence);
    void FitOuterSizeToFrame();

    GraphStore store_;
    bool fittedToFrame_ = false;
};

// The main window, set while it is being created.
extern TForm1* Form1;
