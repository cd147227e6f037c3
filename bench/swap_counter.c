/* An LD_PRELOAD library that counts the buffer swaps of every GLUT window
 * of the program it is loaded into, and its X round trips, without changing
 * the program.
 *
 * It wraps glutSwapBuffers: after the real swap it bumps the count of the
 * current window and notes the time (CLOCK_MONOTONIC, which every process on
 * the machine shares) of the window's first and last swap; nothing it does
 * talks to the X server. It wraps writev and poll, through which Xlib sends its
 * requests and waits for replies, and counts their calls. The figures live
 * in a file shared with the benchmark (VELLUMOR_SWAP_COUNTS names it), so the
 * benchmark reads them at any moment while the program runs: no signal, no
 * exit handler, nothing written by the program's own code.
 *
 * The layout of the file is struct swap_counts in swap_counts.h.
 */
#define _GNU_SOURCE
#include <GL/freeglut.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include "swap_counts.h"

static struct swap_counts *counts; /* null when unavailable */
static pthread_once_t counts_once = PTHREAD_ONCE_INIT;
static void (*real_swap)(void);
static ssize_t (*real_writev)(int, const struct iovec *, int);
static int (*real_poll)(struct pollfd *, nfds_t, int);

/* POSIX lets dlsym's result be read as a function pointer. */
#define NEXT(name, pointer)                                \
    do {                                                   \
        void *sym_ = dlsym(RTLD_NEXT, name);               \
        memcpy(&(pointer), &sym_, sizeof(pointer));        \
    } while (0)

static int64_t now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

/* Mapped once, on first use by any of the wrappers in whichever thread. */
static void map_counts(void)
{
    const char *path = getenv("VELLUMOR_SWAP_COUNTS");
    if (!path || !*path)
        return;
    int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    void *p = mmap(NULL, sizeof(struct swap_counts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p == MAP_FAILED)
        return;
    counts = (struct swap_counts *)p;
}

static pthread_once_t symbols_once = PTHREAD_ONCE_INIT;

static void find_symbols(void)
{
    NEXT("glutSwapBuffers", real_swap);
    NEXT("writev", real_writev);
    NEXT("poll", real_poll);
}

static int ready(void)
{
    pthread_once(&counts_once, map_counts);
    return counts != NULL;
}

ssize_t writev(int fd, const struct iovec *iov, int iovcnt)
{
    pthread_once(&symbols_once, find_symbols);
    if (ready())
        __atomic_fetch_add(&counts->writev_calls, 1, __ATOMIC_RELAXED);
    return real_writev(fd, iov, iovcnt);
}

int poll(struct pollfd *fds, nfds_t nfds, int timeout)
{
    pthread_once(&symbols_once, find_symbols);
    if (ready())
        __atomic_fetch_add(&counts->poll_calls, 1, __ATOMIC_RELAXED);
    return real_poll(fds, nfds, timeout);
}

void glutSwapBuffers(void)
{
    pthread_once(&symbols_once, find_symbols);
    if (real_swap)
        real_swap();
    if (!ready())
        return;

    int window = glutGetWindow();
    if (window <= 0 || window >= SWAP_COUNTS_MAX_WINDOWS)
        return;
    struct swap_window *w = &counts->windows[window];
    int64_t t = now_ns();
    if (__atomic_load_n(&w->swaps, __ATOMIC_RELAXED) == 0) {
        __atomic_store_n(&w->parent, glutGet(GLUT_WINDOW_PARENT), __ATOMIC_RELAXED);
        __atomic_store_n(&w->first_ns, t, __ATOMIC_RELAXED);
    }
    __atomic_store_n(&w->last_ns, t, __ATOMIC_RELAXED);
    __atomic_store_n(&w->swaps, w->swaps + 1, __ATOMIC_RELEASE);
}
