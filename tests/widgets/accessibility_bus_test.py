"""What a screen reader finds of the harmonic concepts toy on the desktop
accessibility bus: knobs as dials and sliders as sliders, each named and with
its value, limits and step; displays saying their value; the drawing surface
an image with a description; the advice button named. A value set through the
bus moves the control and the toy follows. Run by accessibility_bus_test.sh."""
import subprocess
import sys
import time

import pyatspi

WINDOW = "frmHarmonicConcepts"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def find_toy(proc):
    """The toy's window (the one shown with dials) once it is on the bus."""
    deadline = time.time() + 60
    while time.time() < deadline:
        if proc.poll() is not None:
            return None
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            try:
                for j in range(app.childCount):
                    window = app.getChildAtIndex(j)
                    if (window.getState().contains(pyatspi.STATE_SHOWING)
                            and any(n.getRole() == pyatspi.ROLE_DIAL for n in walk(window))):
                        return window
            except Exception:  # an application leaving the bus meanwhile
                continue
        time.sleep(0.5)
    return None


def fresh(node):
    node.clearCache()
    return node


def main():
    klarion = sys.argv[1]
    proc = subprocess.Popen([klarion, "--open", WINDOW], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        app = find_toy(proc)
        if app is None:
            err = proc.stderr.read().decode(errors="replace") if proc.poll() is not None else ""
            print("FAIL: the toy never appeared on the accessibility bus", err, flush=True)
            return 1
        time.sleep(1)  # the language refresh and the first drawing
        nodes = list(walk(app))
        by_role = {}
        for n in nodes:
            by_role.setdefault(n.getRole(), []).append(n)
        dials = by_role.get(pyatspi.ROLE_DIAL, [])
        sliders = by_role.get(pyatspi.ROLE_SLIDER, [])
        images = by_role.get(pyatspi.ROLE_IMAGE, [])
        buttons = by_role.get(pyatspi.ROLE_PUSH_BUTTON, [])
        check(len(dials) == 5, "five harmonic-order dials, found %d" % len(dials))
        check(len(sliders) == 10, "ten sliders (amplitude and phase), found %d" % len(sliders))
        for n in dials + sliders:
            check(n.name != "", "every dial and slider has a name")
        names = [n.name for n in sliders]
        check(len(set(names)) == len(names), "slider names tell them apart: %s" % names)
        amplitudes = sorted(n for n in names if "Amplitude" in n)
        check(len(amplitudes) == 5, "five named Amplitude: %s" % names)
        check(any(n.name == "Advice" for n in buttons), "the advice button is named Advice")
        check(len(images) >= 1 and images[0].name != "", "the drawing surface is a named image")
        check(len(images) >= 1 and images[0].description != "", "the drawing surface has a description")

        amplitude = next(n for n in sliders if "Amplitude" in n.name)
        value = amplitude.queryValue()
        check(value.minimumValue == 0 and value.maximumValue == 1,
              "amplitude limits 0..1, got %s..%s" % (value.minimumValue, value.maximumValue))
        check(abs(value.minimumIncrement - 0.02) < 1e-9, "amplitude step 0.02, got %s" % value.minimumIncrement)

        # A value set through the bus turns the knob as a user would: the
        # order display and the picture's description follow.
        knob = dials[1]
        kv = knob.queryValue()
        check(kv.minimumIncrement == 1, "a harmonic knob steps by whole orders, got %s" % kv.minimumIncrement)
        displays = [n for n in nodes if n.getRole() in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)
                    and n.name.startswith("Harmonic order ")]
        check(len(displays) == 5, "five order displays, found %s" % [n.name for n in displays])
        before = [fresh(d).name for d in displays]
        described = fresh(images[0]).description
        target = 7 if kv.currentValue != 7 else 5
        kv.currentValue = target
        time.sleep(1)
        check(abs(fresh(knob).queryValue().currentValue - target) < 1e-9,
              "the knob took the value set through the bus")
        after = [fresh(d).name for d in displays]
        check(before != after, "an order display followed the knob: %s -> %s" % (before, after))
        check(fresh(images[0]).description != described, "the picture's description followed the knob")
        print("checked %d dials, %d sliders, %d images" % (len(dials), len(sliders), len(images)), flush=True)
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
