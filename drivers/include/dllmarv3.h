/* Dllmarv3: the direct-call face of the fiscal printer driver.
 *
 * Error model: every function returns a 32-bit code from one table.
 * Codes 0 to 29 come from the library itself (0 done, 1 already initialised,
 * 2 not initialised, 3 serial port failure, 8 printer offline, ...); codes
 * from 33 up are the printer's own answers: 33 accepted, any other a refusal
 * (53 no sale begun, 54 no payment, 36 tax rate not loaded, 80 unknown
 * register, 105 linked coupon not found, 124 day closed, ...). A refused call
 * changes nothing. Texts are NUL-terminated, Windows-1252, and only read,
 * except LeRegistrador's destination.
 *
 * Every function but InicializaDLL answers 2 until InicializaDLL("COM1".."COM9")
 * has answered 0; a second InicializaDLL answers 1, FinalizaDLL 0. Numbers are
 * fixed-point digit fields with implied decimals ("0980" is 9,80). Generic
 * refusals: 52 out of sequence, 108 an argument that means nothing. After
 * the Z reduction every fiscal command answers 124 for the rest of that
 * date; on a later date with the day still open sales answer 50 until its Z
 * (its coupon can be cancelled, its X read); a clock earlier than the last
 * date in the fiscal memory answers 77. Once the fiscal memory holds its
 * last Z reduction (the setting VIRTUAL_PRINTER_REDUCTIONS) every fiscal
 * document answers 69 (memory full): a coupon, a cancellation, a linked
 * receipt, a Z; the X reading, the registers, the sensor, the state, paper
 * feed and the tables still answer. A printer off line answers 8 to
 * InicializaDLL and to every command; with its cover open printing answers
 * 8, without paper 87. A change the fiscal memory cannot keep answers 37 and
 * is undone; a fiscal memory that cannot be read answers 8 to InicializaDLL
 * and 41 to commands.
 *
 * Arguments, with the values the test panel passes:
 *   Relatorio_XZ(kind)            "0" X reading, "1" Z reduction (closes the day);
 *                                 both print whole
 *   FinalizaRelatorio(reserved)   ends an open linked receipt; 52 when none is open
 *   ImprimeCabecalho()            opens a coupon (73 when one is already open)
 *   VendaItem(code, description, quantity, unitPrice, taxRate, unit, decimals)
 *                                 code: 1..14 characters; quantity: 7 digits with 3
 *                                 implied decimals ("0001000" = 1,000); unitPrice:
 *                                 digits with `decimals` (0..3) implied places
 *                                 ("10" with "1" = 1,0); taxRate: "00" exempt or a
 *                                 loaded index "01".."16". Opens the coupon if none is.
 *   Pagamento(form, description, amount, linked)
 *                                 form: loaded index "01".."20"; amount in cents
 *                                 ("0980"); linked "1" lets EmiteVinculado link to
 *                                 this payment, "0" not
 *   FechaCupom(operatorName)      closes the paid coupon (54 while unpaid)
 *   AvancaLinhas(lines)           feeds up to 999 blank lines
 *   CancelaCupom(which, operatorName)
 *                                 "1": cancels the last closed coupon
 *   CancelaVenda(reason)          cancels the open coupon (reason not checked)
 *   CancelaItem(code, item)       cancels item number `item` ("001") of the open
 *                                 coupon; code is not checked
 *   AcrescimoSubtotal / DescontoItem / DescontoSubtotal(kind, text, amount)
 *                                 kind "0": amount in cents ("001" = 0,01), "1":
 *                                 a rate in hundredths of a percent; before payment
 *   AbreGaveta()                  opens the drawer
 *   EstadoImpressora()            33 idle, 118 coupon open, 119 item sold, 120 in
 *                                 payment, 127 linked receipt open, 87 no paper,
 *                                 8 cover open, 124 day closed, 50 an earlier day
 *                                 open, 77 clock behind
 *   LeSensor(sensor)              "2": the paper sensor, 33 paper or 87 paper near
 *                                 its end or out (printing stops only when out)
 *   CargaAliquota(index, rate)    index "01".."16"; rate in hundredths of a
 *                                 percent ("1200" = 12,00%); between documents
 *   FormaPagamento(index, name)   index "01".."20"; name up to 16 characters
 *   LeRegistrador(reg, destination)
 *                                 "18": the current coupon number (COO) as six
 *                                 digits, NUL-terminated, at most
 *                                 DLLMARV3_REGISTER_SIZE bytes; others 80. Nothing
 *                                 is written on a refusal.
 *   EmiteVinculado(coupon, form)  prints the whole linked receipt for `coupon`
 *                                 (digits, spaces around allowed) and payment form
 *                                 index `form`: the last closed coupon, not
 *                                 cancelled, with a linked payment in that form;
 *                                 otherwise 105 */
#ifndef DLLMARV3_H
#define DLLMARV3_H

#include <stdint.h>

#include "drivercall.h"
#include "dllmarv3_codes.h"
#include "dllmarv3_functions.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Every code, from the table in dllmarv3_codes.h. Those this face answers,
 * and what they mean here:
 *   DLLMARV3_OK / DLLMARV3_ACCEPTED  done: the library's own, the printer's
 *   DLLMARV3_E_ALREADY_INITIALISED   a second InicializaDLL
 *   DLLMARV3_E_NOT_INITIALISED       any call before InicializaDLL
 *   DLLMARV3_E_PORT                  a port other than "COM1".."COM9"
 *   DLLMARV3_E_OFFLINE               the printer does not answer, or its cover is open
 *   DLLMARV3_E_MEMORY_WRITE          the fiscal memory cannot keep it: undone
 *   DLLMARV3_E_MEMORY_DISCONNECTED   the fiscal memory cannot be read
 *   DLLMARV3_E_DAY_NOT_CLOSED        an earlier date waits for its Z reduction
 *   DLLMARV3_E_HEADER_PRINTED        a coupon is already open
 *   DLLMARV3_E_CLOCK_BEHIND          earlier than the last date in the fiscal memory
 *   DLLMARV3_E_PAPER                 no paper; from LeSensor also paper near its end
 *   DLLMARV3_E_BAD_OPERATION         an argument that means nothing
 *   DLLMARV3_E_DAY_CLOSED            after the Z reduction, for the rest of the date
 *   DLLMARV3_COUPON_OPEN, DLLMARV3_ITEM_SOLD, DLLMARV3_IN_PAYMENT,
 *   DLLMARV3_LINKED_RECEIPT_OPEN     EstadoImpressora's answers for a document
 *                                    in progress
 * and the refusals named in the functions' notes above (34, 36, 42, 52 to
 * 55, 61, 63, 71, 72, 80, 83, 88, 89, 91, 93, 94, 98, 99, 105, 106). */
#define DLLMARV3_CODE_ENUMERATOR(name, value, sentence) name = value,
enum { DLLMARV3_CODES(DLLMARV3_CODE_ENUMERATOR) };
#undef DLLMARV3_CODE_ENUMERATOR

/* Largest text LeRegistrador writes, its NUL included. */
#define DLLMARV3_REGISTER_SIZE 26

/* The functions, from the list in dllmarv3_functions.h. */
DLLMARV3_FUNCTIONS(DRIVER_DECLARE)

#ifdef __cplusplus
}
#endif

#endif
