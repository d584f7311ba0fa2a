"""A custom show built from nothing in the editor: "Edit New Slide Show", "Add All" with "Edit
descriptions" gives three slides and asks for their captions, slide 2 gets its own delay and a
looping sound and its own effect, slides 1 and 3 change places, and "Test" plays the pictures in the
new order with those settings. The
show saved at "Save & Exit" holds every field as set."""
import os
import re

from vpdrive import Failure, read_show, run, step, wait_for, write_wav

TITLE = "Vuemont PLEXA 5.2"
EDITOR = "Custom Slide Show Editor"
PLAYER = "vuemont running"
ADD = "Add pictures to slide show"
DESCRIBE = "Enter descriptions for selected pictures"


def held_seconds(part):
    """Seconds from the start of a slide's display time (the end of its caption, or of its drawing
    without one) to the tick that moves on, read from its trace."""
    drawn = re.search(r"Leaving LOADSLIDE routine at +([\d.]+)", part)
    if not drawn:
        return None
    after = part[drawn.end():]
    captioned = re.search(r"In fxlabel1_notify at +([\d.]+)", after)
    start, after = (captioned.group(1), after[captioned.end():]) if captioned else (drawn.group(1), after)
    moved = re.search(r"Past timer check In Slides at +([\d.]+)", after)
    return float(moved.group(1)) - float(start) if moved else None


def scenario(s):
    names = ["a-beach.bmp", "b-harbour.bmp", "c-lighthouse.bmp"]
    pictures = [s.picture(n, rgb) for n, rgb in zip(names, [(240, 200, 90), (40, 90, 200), (200, 40, 40)])]
    folder = os.path.dirname(pictures[0])
    sound = os.path.join(folder, "gulls.wav")
    write_wav(sound)
    s.write_settings({"ErrorTrace": "ON", "Path": s.program_folder, "RandomFlag": " 0", "ActiveCSS": "EMPTY",
                      "Dissolve Type": " 0", "Show Border": " 0", "Info Box": " 0"})

    # The picture and audio dialogs open in the folder the program started in.
    app = s.start(cwd=folder)
    title = app.window(TITLE, seconds=15)
    info = app.window("Vuemont Plexa 5.2 Information")  # shown at the first start
    app.press("Ok", within=info)
    app.window_gone("Vuemont Plexa 5.2 Information")
    app.choose("Custom", within=title)  # without a saved show the title screen starts on Random
    app.press("Edit New Slide Show", within=title)
    editor = app.window(EDITOR)

    app.press("Add", within=editor)
    add = app.window(ADD)
    app.find(names[2], within=add)  # listed
    app.set_text("Picture(s) delay:", "4", within=add)
    app.choose("Edit descriptions", within=add)
    app.press("Add All", within=add)
    describe = app.window(DESCRIBE)
    for position, caption in enumerate(["Beach", "Harbour", "Lighthouse"], 1):
        app.find(f"Editing  {position} /  3", within=describe)
        app.set_text("Description", caption, within=describe)
        app.press("Ok" if position == 3 else "Next", within=describe)
    app.window_gone(DESCRIBE)
    app.find("Pictures in slide show = 3", within=editor)
    app.find("Lighthouse", within=editor)
    step("Add All created three slides and their captions")

    app.click("Harbour", within=editor)  # slide 2 current
    app.press("Del", within=editor)
    delays = app.window("Number of seconds to display picture")
    app.set_text("Delay in seconds", "6", within=delays)
    app.press("Ok", within=delays)
    app.window_gone("Number of seconds to display picture")
    app.find(" 6", within=editor)

    app.press("Audio", within=editor)
    audio = app.window("Select Audio File")
    app.click("gulls.wav", within=audio)
    app.choose("Loop  sound", within=audio)
    app.press("Ok", within=audio)
    app.window_gone("Select Audio File")
    app.find("Yes", within=editor)

    app.press("Video Effect & Speed", within=editor)
    chooser = app.window("Choose effect style")
    app.click("Right To Left", within=chooser)  # effect 2
    app.press("Ok", within=chooser)
    app.window_gone("Choose effect style")
    step("slide 2 has its delay, a looping sound and its effect")

    app.click("Beach", within=editor)  # slide 1 current
    app.press("Swap", within=editor)
    swap = app.window("Swap positions")
    app.click(f" 3 {pictures[2]} Lighthouse", within=swap)
    app.press("Swap", within=swap)
    app.window_gone("Swap positions")
    step("slides 1 and 3 changed places")

    app.press("Test", within=editor)
    app.window(PLAYER)
    for path in (pictures[2], pictures[1], pictures[0]):
        s.wait_trace("Showing file " + path, seconds=40)
    trace = s.trace()
    order = [trace.index("Showing file " + p) for p in (pictures[2], pictures[1], pictures[0])]
    if order != sorted(order):
        raise Failure("Test did not play the pictures in the swapped order")
    # Each slide's part of the trace: from its "Showing file" to the next one.
    parts = [trace[a:b] for a, b in zip(order, order[1:] + [len(trace)])]
    # The last slide's part may still be drawing.
    effects = [e and e.group(1) for e in (re.search(r"mm= *(-?\d+)", part) for part in parts[:2])]
    if effects != ["0", "2"]:
        raise Failure(f"the lighthouse and the harbour came with the effects {effects}, not 0 and 2")
    # Held from the start of its display time to the next slide's tick: 4 and 6 seconds. The
    # display starts on the whole second nearest the caption's end and the tick comes every half
    # second, so a slide is held from its delay less one second to half a second more (and some
    # slack for a loaded machine). Counting from the end of the drawing instead would add each
    # caption's own one to three seconds.
    held = [held_seconds(part) for part in parts[:2]]
    if None in held or not all(delay - 1.1 <= h <= delay + 1.5 for h, delay in zip(held, (4, 6))):
        raise Failure(f"the lighthouse and the harbour were held {held} seconds, not about 4 and 6")
    step("Test plays lighthouse, harbour (its effect, its delay), beach")
    # Shift ends the show and, should one arrive after it, presses nothing in the editor.
    wait_for(lambda: (s.x.key("shift") or True) and "vmplay52 done" in s.trace(), 10, "the end of the test run",
             step=0.5)
    app.window_gone(PLAYER)
    editor = app.window(EDITOR)

    app.press("Save & Exit", within=editor)
    save = app.window("Save Vuemont")
    app.set_text("Show name", "Coast", within=save)
    app.press("Ok", within=save)
    app.window_gone(EDITOR)
    title = app.window(TITLE)
    saved = os.path.join(s.program_folder, "Coast.css")
    slides = wait_for(lambda: read_show(saved), 10, "the saving of Coast.css")
    expected = [
        [pictures[2], "Lighthouse", "4", "0", None, "", "0"],
        [pictures[1], "Harbour", "6", "2", None, sound, "1"],
        [pictures[0], "Beach", "4", "0", None, "", "0"],
    ]
    for n, (got, want) in enumerate(zip(slides, expected), 1):
        for field, (g, w) in enumerate(zip(got, want)):
            if w is not None and g != w:
                raise Failure(f"slide {n} field {field + 1} is {g!r}, not {w!r}")
    if len(slides) != 3:
        raise Failure(f"the saved show has {len(slides)} slides, not 3")
    step("the saved show holds the order, captions, delays and the sound")

    app.press("Exit", within=title)
    status = app.wait_exit()
    if status != 0:
        raise Failure(f"VmPlexa ended with status {status}")


run(scenario)
