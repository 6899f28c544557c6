/*
 * A Cortex-M0 without a C library: its own vector table and start, and the host's console
 * through semihosting (bkpt 0xab with the operation in r0): SYS_WRITE0 writes a NUL-ended
 * text, SYS_EXIT ends the run. Text is sent a line at a time.
 */
#include "port.h"

#define SYS_WRITE0 0x04
#define SYS_EXIT 0x18
#define APPLICATION_EXIT 0x20026 /* ADP_Stopped_ApplicationExit: the run succeeded */
#define RUN_TIME_ERROR 0x20023   /* ADP_Stopped_RunTimeErrorUnknown */

extern unsigned long _stack_top, _data_load, _data_start, _data_end, _bss_start, _bss_end;
int main(void);

static int semihost(int operation, const void *argument) {
  register int r0 __asm__("r0") = operation;
  register const void *r1 __asm__("r1") = argument;
  __asm__ volatile("bkpt 0xab" : "+r"(r0) : "r"(r1) : "memory");
  return r0;
}

static void stop(unsigned long reason) { semihost(SYS_EXIT, (const void *)reason); }

static void reset(void) {
  unsigned long *from = &_data_load, *to = &_data_start;
  while (to < &_data_end) *to++ = *from++;
  for (to = &_bss_start; to < &_bss_end;) *to++ = 0;
  main();
  stop(RUN_TIME_ERROR); /* main ends through port_end */
}

static void fault(void) { stop(RUN_TIME_ERROR); }

__attribute__((section(".vectors"), used)) static void (*const vectors[16])(void) = {
    (void (*)(void))&_stack_top, reset, fault, fault};

static char text[256];
static unsigned int length;

static void flush(void) {
  text[length] = '\0';
  semihost(SYS_WRITE0, text);
  length = 0;
}

void port_start(void) { length = 0; }

void port_put(char c) {
  text[length++] = c;
  if (c == '\n' || length + 1 == sizeof text) flush();
}

void port_end(void) {
  if (length > 0) flush();
  stop(APPLICATION_EXIT);
}
