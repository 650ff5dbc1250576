/*
 * Builds the option panels' pieces: sunken panels with a column for their contents, radio groups
 * and check boxes of set size and font, and setters that show a state without emitting signals.
 * OptionPanel builds on FramedPanel, which builds on SunkenPanel, so every panel gets the same
 * inset. StyleGroupBoxes reaches only the group boxes that exist when it is called, so it goes
 * after the panel is filled. ShowItem and ShowChecked let code fill the panel from settings
 * without firing the handlers wired by OnChoice and AddCheckBox.
 */
#include "app/PanelWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/PanelStyle.h"

namespace app {

QFont SansSerifFont(int pixelHeight) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelHeight);
    return font;
}

QFrame* SunkenPanel(const char* name, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

QFrame* FramedPanel(const char* name, QWidget* parent, QVBoxLayout*& column) {
    QFrame* panel = SunkenPanel(name, parent);
    column = new QVBoxLayout(panel);
    // The contents start PanelFrameWidth from the outer edge whatever the frame itself takes: a
    // frame 2 pixels wide leaves a margin of 5.
    const int margin = PanelFrameWidth - panel->frameWidth();
    column->setContentsMargins(margin, margin, margin, margin);
    return panel;
}

QFrame* OptionPanel(const char* name, QWidget* parent, QVBoxLayout*& column) {
    QFrame* panel = FramedPanel(name, parent, column);
    panel->setFixedWidth(OptionPanelWidth);
    panel->setFont(SansSerifFont(15));
    // No gaps between items; each item's height is fixed by whoever adds it.
    column->setSpacing(0);
    return panel;
}

void StyleGroupBoxes(QWidget* panel) {
    // Made after the panel's widgets, so that it goes after them: a widget's children are
    // deleted in the order they came.
    auto* style = new TPanelStyle;
    style->setParent(panel);
    // findChildren searches the whole subtree, so nested group boxes are styled too; one added
    // later keeps its own style.
    for (QGroupBox* group : panel->findChildren<QGroupBox*>()) {
        group->setStyle(style);
    }
}

TRadioGroup* AddRadioGroup(QVBoxLayout* stack, const char* name, const QString& caption,
                           const QStringList& items, int columns, int itemIndex, int height,
                           int fontHeight) {
    auto* group = new TRadioGroup(caption, items, columns, itemIndex);
    group->setObjectName(QLatin1String(name));
    group->setFixedHeight(height);
    group->setFont(SansSerifFont(fontHeight));
    stack->addWidget(group);
    return group;
}

QCheckBox* AddCheckBox(QWidget* parent, const char* name, const QString& caption, QRect place,
                       bool checked, std::function<void(bool)> onClick) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    // The designed width was measured for a narrower font; a caption never gets cut.
    place.setWidth(std::max(place.width(), box->sizeHint().width()));
    box->setGeometry(place);
    // Set before the connection below, so the initial state does not call onClick.
    box->setChecked(checked);
    // Toggled fires on every change of state, including setChecked from code, which is why
    // ShowChecked blocks signals; `parent` as context ends the connection when the parent goes.
    QObject::connect(box, &QCheckBox::toggled, parent, std::move(onClick));
    return box;
}

QVBoxLayout* TopDockedStack(QWidget* page) {
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    return stack;
}

void ShowItem(TRadioGroup* group, int index) {
    // Blocks the group's own signals, such as Clicked, until the function returns.
    const QSignalBlocker quiet(group);
    if (index >= 0) {
        group->SetItemIndex(index);
        return;
    }
    // An empty group has no Button(0) to reach the button group through.
    if (group->Count() == 0) {
        return;
    }
    // The buttons are taken to share the button group of the first one.
    QButtonGroup* buttons = group->Button(0)->group();
    // An exclusive button group will not let its checked button be cleared, so exclusivity is off
    // while all are cleared and back on afterwards.
    buttons->setExclusive(false);
    for (int i = 0; i < group->Count(); ++i) {
        group->Button(i)->setChecked(false);
    }
    buttons->setExclusive(true);
}

void ShowChecked(QCheckBox* box, bool checked) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

}  // namespace app
