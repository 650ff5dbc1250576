#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

#include "app/RadioGroup.h"

class QCheckBox;
class QFrame;
class QVBoxLayout;
class QWidget;

// The pieces the option panels of the diagram windows are built from, so that every panel has
// the same fonts, frames and heights.

namespace app {

inline constexpr int OptionPanelWidth = 217;
// What the single border, the bevels and the border width of a panel take on each side.
inline constexpr int PanelFrameWidth = 7;

QFont SansSerifFont(int pixelHeight);

QFrame* SunkenPanel(const char* name, QWidget* parent);

// A sunken panel and the column, inside its frame and border, that its contents go in.
QFrame* FramedPanel(const char* name, QWidget* parent, QVBoxLayout*& column);
// A diagram window's option panel: a framed panel of the fixed width and font.
QFrame* OptionPanel(const char* name, QWidget* parent, QVBoxLayout*& column);
// Gives every group box of the finished panel the panel's style (Qt does not pass a style on to
// children); the style is owned by the panel and goes after the boxes.
void StyleGroupBoxes(QWidget* panel);

TRadioGroup* AddRadioGroup(QVBoxLayout* stack, const char* name, const QString& caption,
                           const QStringList& items, int columns, int itemIndex, int height,
                           int fontHeight);

QCheckBox* AddCheckBox(QWidget* parent, const char* name, const QString& caption, QRect place,
                       bool checked, std::function<void(bool)> onClick);

// Passes the value of the chosen item to `apply`; an index without a value does nothing.
template <typename T, std::size_t N>
void OnChoice(TRadioGroup* group, QObject* context, std::array<T, N> values,
              std::function<void(T)> apply) {
    QObject::connect(group, &TRadioGroup::Clicked, context, [values, apply](int item) {
        if (item >= 0 && item < static_cast<int>(N)) {
            apply(values[static_cast<std::size_t>(item)]);
        }
    });
}

QVBoxLayout* TopDockedStack(QWidget* page);

// Index of `value` in `values`, -1 when it is not there.
template <typename T, std::size_t N>
int IndexOf(const std::array<T, N>& values, T value) {
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

// Selects the item without telling anyone; a value that no item offers (index -1) selects none,
// so the panel never claims a setting the control does not have.
void ShowItem(TRadioGroup* group, int index);
// Checks or clears the box without telling anyone.
void ShowChecked(QCheckBox* box, bool checked);

}  // namespace app
