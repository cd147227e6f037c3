/* The file the swap counter (swap_counter.c) shares with the benchmark: one
 * record per GLUT window id and the program's X traffic, written by the
 * program, read by the benchmark. The benchmark creates the file at this
 * size, zeroed, before the start. */
#ifndef VELLUMOR_BENCH_SWAP_COUNTS_H
#define VELLUMOR_BENCH_SWAP_COUNTS_H

#include <stdint.h>

#define SWAP_COUNTS_MAX_WINDOWS 32

struct swap_window {
    int64_t swaps;    /* glutSwapBuffers calls with this window current */
    int64_t first_ns; /* CLOCK_MONOTONIC after the first one returned */
    int64_t last_ns;  /* ... and after the latest */
    int32_t parent;   /* GLUT id of the parent window, 0 for a top-level one */
    int32_t unused;
};

struct swap_counts {
    struct swap_window windows[SWAP_COUNTS_MAX_WINDOWS]; /* indexed by GLUT window id */
    /* Calls of writev and poll by any thread: Xlib writes its requests with
     * writev and waits for a reply with poll, so these count the X round
     * trips (the program's own output goes through write). */
    int64_t writev_calls;
    int64_t poll_calls;
};

#endif
