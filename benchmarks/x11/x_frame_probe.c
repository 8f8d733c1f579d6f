/* What a player sees of a program, timed from outside it on its X server:
 *
 *   x_frame_probe first-frame PROGRAM [ARG...]
 *     starts PROGRAM and prints the milliseconds from just before its exec to
 *     the first drawing (an X DAMAGE report) into a top-level window of at
 *     least 100 x 100 pixels, then leaves it running and exits; prints
 *     "pid=<pid> first_frame_ms=<ms> window=<id>".
 *
 *   x_frame_probe click WINDOW COUNT [TIMEOUT_S] [DELAY_MS]
 *     on a board in WINDOW (hex or decimal id), COUNT times: waits for a lit
 *     cell (a sunken frame: grey then black in its top-left corner), moves
 *     the pointer onto it, waits DELAY_MS (40), presses the left button
 *     through XTest and times the press to the first DAMAGE report on that
 *     cell; then releases. Prints one "click_us=<us>" line per press and
 *     stops early after TIMEOUT_S (60) seconds.
 *
 * Both programs of a comparison are measured by the same code the same way,
 * so only their own work differs. Exits 1 with a message on any X error. */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

static int OnXError(Display* display, XErrorEvent* error)
{
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    fprintf(stderr, "x_frame_probe: X error: %s (request %d)\n", text, error->request_code);
    exit(1);
}

/* Waits until an event is queued or untilMs passes; false on timeout. */
static int WaitForEvent(Display* display, double untilMs)
{
    while (!XPending(display)) {
        const double left = untilMs - NowMs();
        if (left <= 0)
            return 0;
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, left > 50 ? 50 : (int)left + 1) < 0 && errno != EINTR)
            return 0;
    }
    return 1;
}

static Display* Open(int* damageEvent)
{
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x_frame_probe: cannot open the display\n");
        exit(1);
    }
    XSetErrorHandler(OnXError);
    int damageError = 0;
    if (!XDamageQueryExtension(display, damageEvent, &damageError)) {
        fprintf(stderr, "x_frame_probe: the X server has no DAMAGE extension\n");
        exit(1);
    }
    int xtest[4];
    if (!XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        fprintf(stderr, "x_frame_probe: the X server has no XTEST extension\n");
        exit(1);
    }
    return display;
}

static int FirstFrame(char** command)
{
    int damageEvent = 0;
    Display* display = Open(&damageEvent);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double launch = NowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("x_frame_probe: fork");
        return 1;
    }
    if (pid == 0) {
        /* The program outlives this probe: its output must not hold the
         * probe's standard output, which the caller reads to its end. */
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(command[0], command);
        perror("x_frame_probe: exec");
        _exit(127);
    }
    const double until = launch + 30000;
    while (WaitForEvent(display, until)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            /* Watched from its creation on, before it can draw anything. */
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            XFlush(display);
        } else if (event.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
            if (damage->area.width >= 100 && damage->area.height >= 100) {
                printf("pid=%d first_frame_ms=%.3f window=0x%lx\n", (int)pid, NowMs() - launch,
                    (unsigned long)damage->drawable);
                fflush(stdout);
                return 0;
            }
        }
    }
    fprintf(stderr, "x_frame_probe: no frame within 30 s\n");
    return 1;
}

/* The window's pixels, 0xRRGGBB each. */
typedef struct {
    int width, height;
    unsigned long* pixels;
} Shot;

static void TakeShot(Display* display, Window window, Shot* shot)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (shot->width != attributes.width || shot->height != attributes.height) {
        free(shot->pixels);
        shot->width = attributes.width;
        shot->height = attributes.height;
        shot->pixels = malloc(sizeof(unsigned long) * shot->width * shot->height);
    }
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x)
            shot->pixels[y * shot->width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
}

static unsigned long At(const Shot* shot, int x, int y)
{
    if (x < 0 || y < 0 || x >= shot->width || y >= shot->height)
        return 0xFFFFFFFF;
    return shot->pixels[y * shot->width + x];
}

/* A lit cell's frame: its top-left corner grey, the pixel inside it black,
 * the grey running right along the top row and down the left column. */
static int FindLitCell(const Shot* shot, XRectangle* cell)
{
    const unsigned long grey = 0x808080, black = 0x000000;
    for (int y = 0; y + 1 < shot->height; ++y)
        for (int x = 0; x + 1 < shot->width; ++x) {
            if (At(shot, x, y) != grey || At(shot, x + 1, y + 1) != black || At(shot, x + 1, y) != grey
                || At(shot, x, y + 1) != grey || At(shot, x - 1, y) == grey || At(shot, x, y - 1) == grey)
                continue;
            int right = x, bottom = y;
            while (At(shot, right + 1, y) == grey)
                ++right;
            while (At(shot, x, bottom + 1) == grey)
                ++bottom;
            if (right - x < 8 || bottom - y < 8)
                continue;
            cell->x = (short)x;
            cell->y = (short)y;
            cell->width = (unsigned short)(right - x + 2);
            cell->height = (unsigned short)(bottom - y + 2);
            return 1;
        }
    return 0;
}

static int Intersects(const XRectangle* a, const XRectangle* b)
{
    return a->x < b->x + b->width && b->x < a->x + a->width && a->y < b->y + b->height && b->y < a->y + a->height;
}

static int Click(Window window, int count, double timeoutS, int delayMs)
{
    int damageEvent = 0;
    Display* display = Open(&damageEvent);
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    Window child = 0;
    int rootX = 0, rootY = 0;
    Shot shot = {0, 0, NULL};
    XRectangle last = {-1, -1, 0, 0};
    const double until = NowMs() + timeoutS * 1000;
    int done = 0;
    while (done < count && NowMs() < until) {
        TakeShot(display, window, &shot);
        XRectangle cell;
        if (!FindLitCell(&shot, &cell) || (cell.x == last.x && cell.y == last.y)) {
            struct timespec pause = {0, 10 * 1000 * 1000};
            nanosleep(&pause, NULL);
            continue;
        }
        XTranslateCoordinates(display, window, DefaultRootWindow(display), cell.x + cell.width / 2,
            cell.y + cell.height / 2, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XSync(display, False);
        struct timespec pause = {delayMs / 1000, (delayMs % 1000) * 1000000L};
        nanosleep(&pause, NULL);
        /* Whatever was drawn before the press is not its answer. */
        XSync(display, False);
        while (XPending(display)) {
            XEvent stale;
            XNextEvent(display, &stale);
        }
        const double pressed = NowMs();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        double answered = -1;
        while (answered < 0 && WaitForEvent(display, pressed + 2000)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
                if (Intersects(&damage->area, &cell))
                    answered = NowMs();
            }
        }
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        last = cell;
        if (answered < 0) {
            fprintf(stderr, "x_frame_probe: no answer on the cell at %d,%d within 2 s\n", cell.x, cell.y);
            continue;
        }
        printf("click_us=%.1f\n", (answered - pressed) * 1000.0);
        fflush(stdout);
        ++done;
    }
    free(shot.pixels);
    XCloseDisplay(display);
    return done == count ? 0 : 2;
}

int main(int argc, char** argv)
{
    if (argc >= 3 && strcmp(argv[1], "first-frame") == 0)
        return FirstFrame(argv + 2);
    if (argc >= 4 && strcmp(argv[1], "click") == 0)
        return Click(
            strtoul(argv[2], NULL, 0), atoi(argv[3]), argc > 4 ? atof(argv[4]) : 60, argc > 5 ? atoi(argv[5]) : 40);
    fprintf(stderr,
        "usage: x_frame_probe first-frame PROGRAM [ARG...]\n"
        "       x_frame_probe click WINDOW COUNT [TIMEOUT_S] [DELAY_MS]\n");
    return 2;
}
