/*
 * USART0 of an ATmega328P at 1 Mbaud; simavr prints each line it sends. A byte takes 10 us on
 * the line; waiting that long after each, instead of polling the status register, keeps the
 * run short: simavr paces a polled UART register at the wall clock's speed.
 */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <util/delay.h>

#include "port.h"

void port_start(void) {
  UBRR0 = 0;
  UCSR0B = (unsigned char)(1 << TXEN0);
}

void port_put(char c) {
  UDR0 = (unsigned char)c;
  _delay_us(12);
}

void port_end(void) {
  _delay_us(24); /* the last byte is out */
  /* Asleep with interrupts off, the simulator stops. */
  cli();
  sleep_enable();
  sleep_cpu();
}
