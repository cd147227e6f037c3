/* An LD_PRELOAD library that counts the buffer swaps of every GLUT window
 * of the program it is loaded into, without changing the program.
 *
 * It wraps glutSwapBuffers: after the real swap it bumps the count of the
 * current window and notes the time (CLOCK_MONOTONIC, which every process on
 * the machine shares) of the window's first and last swap. The figures live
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
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include "swap_counts.h"

static struct swap_counts *counts;
static int counts_ready; /* 1 mapped, -1 unavailable */
static void (*real_swap)(void);

static int64_t now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static void map_counts(void)
{
    const char *path = getenv("VELLUMOR_SWAP_COUNTS");
    counts_ready = -1;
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
    counts_ready = 1;
}

void glutSwapBuffers(void)
{
    if (!real_swap) {
        /* POSIX lets dlsym's result be read as a function pointer. */
        void *sym = dlsym(RTLD_NEXT, "glutSwapBuffers");
        memcpy(&real_swap, &sym, sizeof real_swap);
    }
    if (real_swap)
        real_swap();
    if (counts_ready == 0)
        map_counts();
    if (counts_ready < 0)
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
