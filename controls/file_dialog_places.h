// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

namespace hk {

// Qt's file dialogs, wherever the program opens one, show their places (the side bar:
// "コンピュータ", the home folder) whole: the side bar's width is made for a small
// Latin font and cuts them in the window's. Lives as long as owner.
void showFileDialogPlacesWhole(QObject& owner);

} // namespace hk
