// The walkthrough window: six numbered groups worked through in order, the
// input fields holding ready test values, the ON/OFF connection indicator,
// and one button per step.
#pragma once

#include <QPoint>
#include <QWidget>

#include <initializer_list>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "driverq7.h"
#include "walkthrough.h"

class QGroupBox;
class QLabel;
class QLineEdit;

class TForm1 : public QWidget, public WalkthroughView {
    Q_OBJECT

public:
    explicit TForm1(DriverQ7 &driver, QWidget *parent = nullptr);

    std::optional<std::string> fieldText(std::string_view field) const override;
    void showMessage(std::string_view text) override;
    void switchIndicatorOn() override;
    void switchIndicatorOff() override;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();

private:
    // One input field with the label standing 16 pixels above it, unless
    // the group places the label itself.
    struct Field {
        const char *name;
        int x, y, width;
        const char *labelName;
        const char *label;
        const char *startText;
        std::optional<QPoint> labelAt = std::nullopt;
    };
    struct Button {
        const char *name;
        int x, y, width;
        const char *caption;
        void (TForm1::*click)();
    };
    // A group's focusable controls, in focus order.
    using Control = std::variant<Field, Button>;

    QGroupBox *buildGroupBox1(QWidget *content);
    QGroupBox *buildGroupBox2(QWidget *content);
    QGroupBox *buildGroupBox3(QWidget *content);
    QGroupBox *buildGroupBox4(QWidget *content);
    QGroupBox *buildGroupBox5(QWidget *content);
    QGroupBox *buildGroupBox6(QWidget *content);

    QGroupBox *addGroup(QWidget *content, const char *name, const QRect &geometry,
                        const char *title);
    void addControls(QGroupBox *group, std::initializer_list<Control> controls);
    void addField(QGroupBox *group, const Field &field);
    void addButton(QGroupBox *group, const Button &button);
    QLabel *addPicture(QGroupBox *group, const char *name, const QPoint &at, const char *file);

    Walkthrough m_steps;
    std::map<std::string, QLineEdit *, std::less<>> m_fields;
    std::vector<QWidget *> m_focusOrder;
    QLabel *m_image1 = nullptr;  // ON
    QLabel *m_image2 = nullptr;  // OFF
};
