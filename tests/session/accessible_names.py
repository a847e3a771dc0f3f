#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the running program (AT-SPI): every button, check box,
# spin box and tab has a name, and the arrow buttons are named by their role and control.
#
#   accessible_names.py APPLICATION_NAME
import sys
import time

import pyatspi

ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_PAGE_TAB,
}
EXPECTED = [
    "登録日の選択 前の月",
    "登録日の選択 次の月",
    "誕生日の年 増やす",
    "誕生日の年 減らす",
    "誕生日の月 増やす",
    "誕生日の月 減らす",
    "誕生日の日 増やす",
    "誕生日の日 減らす",
]


def application(name):
    # The program registers once its window is up; the caller started it already.
    for _ in range(600):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.05)
    sys.exit(f"FAIL: {name} is not in the accessibility tree")


def controls(node, path=""):
    here = f"{path}/{node.getRoleName()}"
    if node.getRole() in ROLES:
        yield node, here
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from controls(child, here)


app = application(sys.argv[1])
found = list(controls(app))
names = [node.name for node, _ in found]
failures = [f"{where}: no name" for node, where in found if not node.name.strip()]
failures += [f"no control named '{name}'" for name in EXPECTED if name not in names]
if len(found) < 40:
    failures.append(f"only {len(found)} buttons, boxes and tabs in the tree")
for failure in failures:
    print(f"FAIL: {failure}", file=sys.stderr)
if failures:
    sys.exit(1)
print(f"ok: {len(found)} buttons, boxes and tabs, each with its name")
