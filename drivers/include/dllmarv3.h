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
#include "dllmarv3_functions.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The codes this face answers; the slots between them are codes the printer
 * may answer that no function here does. */
enum {
    /* The library's own. */
    DLLMARV3_OK = 0,
    DLLMARV3_E_ALREADY_INITIALISED = 1, /* a second InicializaDLL */
    DLLMARV3_E_NOT_INITIALISED = 2,     /* any call before InicializaDLL */
    DLLMARV3_E_PORT = 3,                /* a port other than "COM1".."COM9" */
    DLLMARV3_E_OFFLINE = 8,             /* the printer does not answer, or its cover is open */
    /* The printer's. */
    DLLMARV3_ACCEPTED = 33,
    DLLMARV3_E_BAD_ITEM_CANCEL = 34,
    DLLMARV3_E_TAX_RATE_NOT_LOADED = 36,
    DLLMARV3_E_MEMORY_WRITE = 37,       /* the fiscal memory cannot keep it: undone */
    DLLMARV3_E_MEMORY_DISCONNECTED = 41, /* the fiscal memory cannot be read */
    DLLMARV3_E_BAD_TAX_INDEX = 42,
    DLLMARV3_E_DAY_NOT_CLOSED = 50,     /* an earlier date waits for its Z reduction */
    DLLMARV3_E_SEQUENCE = 52,
    DLLMARV3_E_NO_SALE = 53,
    DLLMARV3_E_NOT_PAID = 54,
    DLLMARV3_E_ALREADY_TOTALLED = 55,
    DLLMARV3_E_BAD_ITEM_DISCOUNT = 61,
    DLLMARV3_E_BAD_COUPON_CANCEL = 63,
    DLLMARV3_E_MEMORY_FULL = 69,        /* every Z reduction the fiscal memory holds is made */
    DLLMARV3_E_BAD_PRODUCT_CODE = 71,
    DLLMARV3_E_ITEM_LIMIT = 72,
    DLLMARV3_E_HEADER_PRINTED = 73,     /* a coupon is already open */
    DLLMARV3_E_CLOCK_BEHIND = 77,       /* earlier than the last date in the fiscal memory */
    DLLMARV3_E_BAD_REGISTER = 80,
    DLLMARV3_E_NO_ITEM_TO_DISCOUNT = 83,
    DLLMARV3_E_PAPER = 87,              /* no paper; from LeSensor also paper near its end */
    DLLMARV3_E_BAD_SURCHARGE = 88,
    DLLMARV3_E_BAD_SUBTOTAL_DISCOUNT = 89,
    DLLMARV3_E_ZERO_AMOUNT = 91,
    DLLMARV3_E_BAD_PAYMENT_INDEX = 93,
    DLLMARV3_E_PAYMENT_FORM_NOT_LOADED = 94,
    DLLMARV3_E_BAD_UNIT_PRICE = 98,
    DLLMARV3_E_BAD_QUANTITY = 99,
    DLLMARV3_E_LINKED_NOT_FOUND = 105,
    DLLMARV3_E_BAD_TAX_RATE = 106,
    DLLMARV3_E_BAD_OPERATION = 108,     /* an argument that means nothing */
    /* EstadoImpressora's answers for a document in progress. */
    DLLMARV3_COUPON_OPEN = 118,
    DLLMARV3_ITEM_SOLD = 119,
    DLLMARV3_IN_PAYMENT = 120,
    DLLMARV3_E_DAY_CLOSED = 124,        /* after the Z reduction, for the rest of the date */
    DLLMARV3_LINKED_RECEIPT_OPEN = 127
};

/* Largest text LeRegistrador writes, its NUL included. */
#define DLLMARV3_REGISTER_SIZE 26

/* The functions, from the list in dllmarv3_functions.h. */
DLLMARV3_FUNCTIONS(DRIVER_DECLARE)

#ifdef __cplusplus
}
#endif

#endif
