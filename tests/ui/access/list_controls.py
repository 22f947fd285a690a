#!/usr/bin/python3
"""Lists the controls of the running vellicor as the AT-SPI bus shows them.

One line per object that is showing: its role, its name, the label it is
labelled by, its actions and whether it takes the focus. A control that takes
the focus and has neither a name nor a label is marked "NO NAME", and the
script then ends with status 1. Run it through list_controls.sh, which
starts the program on a private bus; by hand, the program must run with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus.
"""
import sys
import time

import pyatspi


def find_application(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            # The bus shows the application's name ("Vellicor"), which
            # differs from the file's name in case.
            if app is not None and app.name.lower() == name.lower():
                return app
        time.sleep(0.25)
    return None


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                target = relation.getTarget(i)
                if target is not None and target.name:
                    return target.name
    return ""


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def walk(node, depth, problems):
    states = node.getState()
    if depth > 1 and not states.contains(pyatspi.STATE_SHOWING):
        return
    focusable = states.contains(pyatspi.STATE_FOCUSABLE)
    name = node.name or ""
    label = label_of(node)
    line = "  " * depth + f"{node.getRoleName()}: \"{name}\""
    if label:
        line += f" labelled by \"{label}\""
    actions = actions_of(node)
    if actions:
        line += " actions=" + ",".join(actions)
    if focusable:
        line += " [focusable]"
    if focusable and not name.strip() and not label.strip():
        line += "  <-- NO NAME"
        problems.append(line.strip())
    print(line)
    for child in node:
        if child is not None:
            walk(child, depth + 1, problems)


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "vellicor"
    app = find_application(name)
    if app is None:
        print(f"{name} is not on the accessibility bus", file=sys.stderr)
        return 2
    problems = []
    for window in app:
        if window is not None:
            walk(window, 0, problems)
    if problems:
        print(f"\n{len(problems)} focusable control(s) without a name", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
