// The test panel's one window: 24 buttons in a fixed grid and a port
// selector that nothing reads.
#pragma once

#include <QWidget>

#include "actions.h"

class QComboBox;
class QShowEvent;

// The ActionsView base is private: only the window can hand itself to its actions, as the
// constructor does.
class TForm1 : public QWidget, private kesta::ActionsView {
    Q_OBJECT

public:
    explicit TForm1(kesta::DriverMarv3 &driver, QWidget *parent = nullptr);

    // Plain members, connected by pointer; they must stay public because the button table in
    // Princ.cpp, outside the class, takes their addresses. Button4 has none.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    void Button24Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    QWidget *createPanel();
    void createButtons(QWidget *panel);
    void createPortSelector(QWidget *panel);
    void setFocusOrder();

    void showMessage(const std::string &text) override;
    void showRegister(std::string_view text) override;

    kesta::TestActions m_actions;
    // Owned by the panel, its Qt parent; null until createPortSelector() has run.
    QComboBox *ComboBox1 = nullptr;
    // Set at the first show, which centres the window.
    bool m_placed = false;
};
