// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/file_dialog_places.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <algorithm>

namespace hk {
namespace {

// The parts' names are those of Qt's own layout of the dialog.
void widenPlaces(QFileDialog& dialog) {
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    // A dialog without these parts, such as a native one, or with the side bar elsewhere than
    // first of two panes, keeps its widths.
    if (!places || !splitter || splitter->count() != 2 || splitter->widget(0) != places)
        return;
    const int needed = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                       places->verticalScrollBar()->sizeHint().width();
    QList<int> sizes = splitter->sizes();
    if (sizes.size() != 2 || sizes[0] >= needed)
        return;
    // The file pane gives up what the side bar gains: with 130 needed, 90 and 400 become 130 and
    // 360.
    sizes[1] = std::max(0, sizes[1] - (needed - sizes[0]));
    sizes[0] = needed;
    splitter->setSizes(sizes);
}

class FileDialogPlaces : public QObject {
public:
    // Filtering on the application catches dialogs opened anywhere; as a child of owner, the
    // filter goes when owner does.
    explicit FileDialogPlaces(QObject& owner) : QObject(&owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                widenPlaces(*dialog);
        // The dialog must still get its show event, so nothing is swallowed.
        return false;
    }
};

} // namespace

void showFileDialogPlacesWhole(QObject& owner) {
    new FileDialogPlaces(owner);
}

} // namespace hk
