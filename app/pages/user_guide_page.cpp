// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/user_guide_page.h"

#include "app/pages/page_widgets.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace hk {

namespace {

// Shows the user guide as one label per line of a fixed table, followed by the home-page link and
// the exit button. The constructor turns each table row into a label, its style choosing bold or
// red. The link is a plain label: the page filters its events and turns a left click into
// linkClicked, leaving the opening of the address to the receiver.
enum class Style { Plain, Heading, Red };

struct GuideLine {
    // Comes before left, the reverse of QPoint's order: the row {32, 16, ...} is placed at x 16, y
    // 32.
    int top;
    int left;
    Style style;
    // UTF-8, decoded when the label is made.
    const char* text;
};

// One label per line, from the top of the page.
const GuideLine kGuideLines[] = {
    {32, 16, Style::Heading, "１．基礎データの登録"},
    {64, 32, Style::Plain,
     "・［修正］ボタンを押すと入力部分が黄色に表示されますので、入力して［登録］ボタンを押してください。"},
    {89, 64, Style::Plain, "名前：任意項目ですので入力しなくても構いません。"},
    {114, 64, Style::Plain, "誕生日：登録日の年令を計算するのに必要な項目です。"},
    {139, 64, Style::Plain, "身長、体重：BMIを計算するのに必要な項目です。"},
    {164, 64, Style::Plain, "歩幅：歩行距離を計算するのに必要な項目です。"},
    {189, 96, Style::Red,
     "BMIの標準値は22です。18.5未満（やせ）、18.5～25未満（標準）、25～30未満（肥満）、30以上（高度肥満）"},
    {214, 64, Style::Plain, "１日の目標歩数：達成率を計算するのに必要な項目です。"},
    {239, 64, Style::Plain, "□体重を記録：体重を記録する場合は、□をクリックしてチェックをつけます。"},
    {265, 64, Style::Plain, "□体脂肪率を記録：体脂肪率を記録する場合は、□をクリックしてチェックを付けます。"},
    {290, 96, Style::Red, "体脂肪率は、市販の体重計で測定することができます。"},
    {322, 16, Style::Heading, "２．歩行データの登録"},
    {347, 32, Style::Plain, "・歩数、体重、体脂肪率、メモを入力して、［登録（Ｒ）］ボタンを押してください。"},
    {372, 32, Style::Plain,
     "・ゴールに到着したら、［次の挑戦を開始する（Ｎ）］ボタンが押せるようになりますので、"
     "押して次の挑戦を開始してください。"},
    {397, 64, Style::Red,
     "次の挑戦を開始すると現在の挑戦回で登録している歩行データの修正ができなくなります。"},
    {432, 16, Style::Heading, "３．歩数Naviグラフの拡大とスクロール"},
    {457, 32, Style::Plain,
     "・拡大：マウスの左ボタンで、拡大の開始位置から終了位置まで、上から下にドラッグします。"
     "戻すのは、下から上にドラッグします。"},
    {482, 32, Style::Plain, "・スクロール：マウスの右ボタンを押したまま、上下に動かします。"},
    {514, 16, Style::Heading, "４．歩数グラフ・達成率グラフ・BMIグラフの拡大とスクロール"},
    {539, 32, Style::Plain,
     "・拡大：マウスの左ボタンで、拡大の開始位置から終了位置まで、左から右にドラッグします。"
     "戻すのは、右から左にドラッグします。"},
    {564, 32, Style::Plain, "・スクロール：マウスの右ボタンを押したまま、左右に動かします。"},
};

// A reserved example domain: the maker's real address is not ours to publish.
const char* const kHomePageAddress = "https://hokomichi.example/";

} // namespace

UserGuidePage::UserGuidePage(QWidget* parent) : Page(PageId::UserGuide, parent) {
    // These labels have no object name and no member; they belong to the body, which deletes them.
    for (const GuideLine& line : kGuideLines) {
        QLabel* label = newLabel(body(), QString::fromUtf8(line.text), {line.left, line.top},
                                 windowFont(16, line.style == Style::Heading));
        if (line.style == Style::Red)
            setTextColour(*label, kRed);
    }

    Label111 = newLabel(body(), QStringLiteral("Kobusoftのホームページ"), {16, 611}, windowFont(16, true),
                        QStringLiteral("Label111"));

    // The font must be complete before newLabel, which sizes the label with it.
    QFont linkFont = windowFont(15);
    linkFont.setUnderline(true);
    Label112 = newLabel(body(), QString::fromUtf8(kHomePageAddress), {16, 634}, linkFont,
                        QStringLiteral("Label112"));
    setTextColour(*Label112, kBlue);
    Label112->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the page watches the label's events itself.
    Label112->installEventFilter(this);

    exitButton = Button1 = newExitButton(QStringLiteral("Button1"), body());
}

bool UserGuidePage::eventFilter(QObject* watched, QEvent* event) {
    // A click: the left button released over the link.
    if (watched == Label112 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget that was pressed, even when the pointer has left it.
        // Dragging off the link before letting go gives a position outside rect() and so cancels
        // the click.
        if (mouse->button() == Qt::LeftButton && Label112->rect().contains(mouse->position().toPoint()))
            emit linkClicked(Label112);
    }
    // Reached after a click as well: the signal does not use up the event.
    return Page::eventFilter(watched, event);
}

} // namespace hk
