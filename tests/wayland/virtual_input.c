/* One virtual keyboard and one virtual pointer on a Wayland compositor's seat,
 * kept for as long as this program runs and driven by commands on its
 * standard input, one a line:
 *
 *   key COMBO     a key with modifiers held: F2, ctrl+p, ctrl+F9, Return
 *                 (modifiers: ctrl, shift, alt, super; the key is a keysym name)
 *   move X Y      the cursor to (X, Y) of the output layout
 *   click [BTN]   a press and release of left (default), right or middle
 *   sync          nothing but a round trip
 *
 * Each command is answered by one line on standard output, "ok" once the
 * compositor has handled it, or "error: ..." (a command it did not
 * understand); a broken connection ends the program with status 1.
 *
 * Why one of each for the whole run: a tool that makes a keyboard per call
 * (wtype) makes a new keyboard appear and vanish each time; a client only
 * reads keys once it has the new keyboard's keymap, so early keys are lost,
 * and a keyboard that goes away deactivates the focused window. */
#define _GNU_SOURCE
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

struct input {
    struct wl_display* display;
    struct wl_seat* seat;
    struct wl_output* output;
    int32_t outputWidth, outputHeight;
    struct zwp_virtual_keyboard_manager_v1* keyboardManager;
    struct zwlr_virtual_pointer_manager_v1* pointerManager;
    struct zwp_virtual_keyboard_v1* keyboard;
    struct zwlr_virtual_pointer_v1* pointer;
    struct xkb_context* xkb;
    struct xkb_keymap* keymap;
};

static uint32_t NowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static void OutputGeometry(void* data, struct wl_output* output, int32_t x, int32_t y, int32_t physicalWidth,
    int32_t physicalHeight, int32_t subpixel, const char* make, const char* model, int32_t transform)
{
}

static void OutputMode(
    void* data, struct wl_output* output, uint32_t flags, int32_t width, int32_t height, int32_t refresh)
{
    struct input* input = data;
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        input->outputWidth = width;
        input->outputHeight = height;
    }
}

static void OutputDone(void* data, struct wl_output* output) {}
static void OutputScale(void* data, struct wl_output* output, int32_t factor) {}

/* Bound at version 2: the later events (name, description) never come. */
static const struct wl_output_listener outputListener = {
    .geometry = OutputGeometry, .mode = OutputMode, .done = OutputDone, .scale = OutputScale};

static void Global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    struct input* input = data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !input->seat) {
        input->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, wl_output_interface.name) == 0 && !input->output) {
        /* The pointer's absolute motion spans the layout; the test's compositor has one output. */
        input->output = wl_registry_bind(registry, name, &wl_output_interface, 2);
        wl_output_add_listener(input->output, &outputListener, input);
    } else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        input->keyboardManager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        input->pointerManager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    }
}

static void GlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {}

static const struct wl_registry_listener registryListener = {.global = Global, .global_remove = GlobalRemove};

static int UploadKeymap(struct input* input)
{
    input->xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!input->xkb)
        return 0;
    /* The defaults (evdev rules, a US layout) unless XKB_DEFAULT_* say otherwise. */
    input->keymap = xkb_keymap_new_from_names(input->xkb, NULL, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!input->keymap)
        return 0;
    char* text = xkb_keymap_get_as_string(input->keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    if (!text)
        return 0;
    const size_t size = strlen(text) + 1;
    const int fd = memfd_create("virtual-input-keymap", MFD_CLOEXEC);
    const int written = fd >= 0 && write(fd, text, size) == (ssize_t)size;
    free(text);
    if (!written)
        return 0;
    zwp_virtual_keyboard_v1_keymap(input->keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
    close(fd);
    return 1;
}

struct keyLookup {
    xkb_keysym_t sym;
    xkb_keycode_t found;
};

static void MatchKey(struct xkb_keymap* keymap, xkb_keycode_t code, void* data)
{
    struct keyLookup* lookup = data;
    const xkb_keysym_t* syms;
    if (lookup->found)
        return;
    /* The unshifted level of the first layout: "p" is found, "P" is not. */
    const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms);
    for (int i = 0; i < count; ++i)
        if (syms[i] == lookup->sym)
            lookup->found = code;
}

static xkb_mod_mask_t ModifierMask(struct xkb_keymap* keymap, const char* name)
{
    static const struct {
        const char* word;
        const char* xkbName;
    } names[] = {{"ctrl", XKB_MOD_NAME_CTRL}, {"control", XKB_MOD_NAME_CTRL}, {"shift", XKB_MOD_NAME_SHIFT},
        {"alt", XKB_MOD_NAME_ALT}, {"super", XKB_MOD_NAME_LOGO}, {"logo", XKB_MOD_NAME_LOGO}};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        if (strcasecmp(name, names[i].word) == 0) {
            const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, names[i].xkbName);
            return index == XKB_MOD_INVALID ? 0 : (xkb_mod_mask_t)1 << index;
        }
    }
    return 0;
}

/* "ctrl+p": the modifiers held around a press and release of the key. */
static const char* SendKey(struct input* input, char* combo)
{
    xkb_mod_mask_t modifiers = 0;
    char* plus;
    while ((plus = strchr(combo, '+')) && plus[1] != '\0') {
        *plus = '\0';
        const xkb_mod_mask_t mask = ModifierMask(input->keymap, combo);
        if (!mask)
            return "unknown modifier";
        modifiers |= mask;
        combo = plus + 1;
    }
    struct keyLookup lookup = {xkb_keysym_from_name(combo, XKB_KEYSYM_NO_FLAGS), 0};
    if (lookup.sym == XKB_KEY_NoSymbol)
        lookup.sym = xkb_keysym_from_name(combo, XKB_KEYSYM_CASE_INSENSITIVE);
    if (lookup.sym == XKB_KEY_NoSymbol)
        return "unknown key";
    xkb_keymap_key_for_each(input->keymap, MatchKey, &lookup);
    if (!lookup.found)
        return "no key of the keymap gives it";
    /* The protocol takes evdev codes, xkb's keycodes are 8 higher. */
    const uint32_t code = lookup.found - 8;
    zwp_virtual_keyboard_v1_modifiers(input->keyboard, modifiers, 0, 0, 0);
    zwp_virtual_keyboard_v1_key(input->keyboard, NowMs(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(input->keyboard, NowMs(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
    zwp_virtual_keyboard_v1_modifiers(input->keyboard, 0, 0, 0, 0);
    return NULL;
}

static const char* Move(struct input* input, const char* arguments)
{
    int x, y;
    char rest;
    if (sscanf(arguments, "%d %d %c", &x, &y, &rest) != 2)
        return "move wants X Y";
    if (x < 0 || y < 0 || x >= input->outputWidth || y >= input->outputHeight)
        return "outside the output";
    zwlr_virtual_pointer_v1_motion_absolute(
        input->pointer, NowMs(), (uint32_t)x, (uint32_t)y, (uint32_t)input->outputWidth, (uint32_t)input->outputHeight);
    zwlr_virtual_pointer_v1_frame(input->pointer);
    return NULL;
}

static const char* Click(struct input* input, const char* name)
{
    uint32_t button;
    if (*name == '\0' || strcmp(name, "left") == 0)
        button = BTN_LEFT;
    else if (strcmp(name, "right") == 0)
        button = BTN_RIGHT;
    else if (strcmp(name, "middle") == 0)
        button = BTN_MIDDLE;
    else
        return "unknown button";
    zwlr_virtual_pointer_v1_button(input->pointer, NowMs(), button, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(input->pointer);
    zwlr_virtual_pointer_v1_button(input->pointer, NowMs(), button, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(input->pointer);
    return NULL;
}

static const char* Run(struct input* input, char* line)
{
    line[strcspn(line, "\r\n")] = '\0';
    char* arguments = line + strcspn(line, " ");
    if (*arguments)
        *arguments++ = '\0';
    if (strcmp(line, "key") == 0)
        return SendKey(input, arguments);
    if (strcmp(line, "move") == 0)
        return Move(input, arguments);
    if (strcmp(line, "click") == 0)
        return Click(input, arguments);
    if (strcmp(line, "sync") == 0)
        return NULL;
    return "unknown command";
}

int main(void)
{
    struct input input = {0};
    input.display = wl_display_connect(NULL);
    if (!input.display) {
        fprintf(stderr, "virtual_input: cannot connect to the Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(input.display);
    wl_registry_add_listener(registry, &registryListener, &input);
    /* The globals, then the output's mode. */
    wl_display_roundtrip(input.display);
    wl_display_roundtrip(input.display);
    if (!input.seat || !input.output || !input.keyboardManager || !input.pointerManager) {
        fprintf(stderr, "virtual_input: the compositor lacks a seat, an output or a virtual input protocol\n");
        return 1;
    }
    input.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(input.keyboardManager, input.seat);
    input.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(input.pointerManager, input.seat);
    if (!UploadKeymap(&input)) {
        fprintf(stderr, "virtual_input: cannot make the keymap\n");
        return 1;
    }
    if (wl_display_roundtrip(input.display) < 0) {
        fprintf(stderr, "virtual_input: the compositor refused the devices\n");
        return 1;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    printf("ready %dx%d\n", input.outputWidth, input.outputHeight);

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        const char* error = Run(&input, line);
        if (wl_display_roundtrip(input.display) < 0) {
            fprintf(stderr, "virtual_input: the Wayland connection broke\n");
            return 1;
        }
        if (error)
            printf("error: %s\n", error);
        else
            printf("ok\n");
    }
    /* Everything given back, so a leak checker has nothing to report. */
    zwp_virtual_keyboard_v1_destroy(input.keyboard);
    zwlr_virtual_pointer_v1_destroy(input.pointer);
    zwp_virtual_keyboard_manager_v1_destroy(input.keyboardManager);
    zwlr_virtual_pointer_manager_v1_destroy(input.pointerManager);
    wl_output_destroy(input.output);
    wl_seat_destroy(input.seat);
    wl_registry_destroy(registry);
    wl_display_roundtrip(input.display);
    wl_display_disconnect(input.display);
    xkb_keymap_unref(input.keymap);
    xkb_context_unref(input.xkb);
    return 0;
}
