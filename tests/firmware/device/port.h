/*
 * What the key player needs from the machine it runs on: a way out for its text and an end.
 * avr_port.c sends through USART0 of an ATmega328P (simavr prints it); m0_port.c writes
 * through the semihosting of a Cortex-M0 (qemu prints it).
 */
#ifndef PORT_H
#define PORT_H

void port_start(void);
void port_put(char c);
/* Lets the last byte go out and stops the machine; the run ends there. */
void port_end(void);

#endif
