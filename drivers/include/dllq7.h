/* DllQ7: the parameter-command face of the fiscal printer driver.
 *
 * Error model: every function returns a 32-bit integer. DLLQ7_IniciaDriver
 * returns a connection handle (zero or more) or a negative DLLQ7_E_* code;
 * every other function returns DLLQ7_OK or a negative DLLQ7_E_* code. A call
 * that fails changes nothing: no parameter is half added, no command half
 * carried out. Texts are NUL-terminated, Windows-1252, and only read.
 *
 * A command is a list of named parameters (DLLQ7_LimpaParams, then
 * DLLQ7_AdicionaParam for each) followed by DLLQ7_ExecutaComando. The leading
 * integer of those three is reserved and always 0 (it is not checked).
 *
 * Connection: DLLQ7_IniciaDriver takes "COM1".."COM9"; one connection is open
 * at a time and a new connect takes over from the old one. Parameters can be
 * added without a connection; DLLQ7_ExecutaComando needs one. The printer
 * keeps its state (an open coupon, the counters) across connections. A
 * printer that is off line (or unplugged) fails the connect and every
 * command with DLLQ7_E_OFFLINE.
 *
 * Fiscal day: the first coupon of a date opens the day and the Z reduction
 * closes it (DLLQ7_E_DAY_CLOSED after it, DLLQ7_E_DAY_NOT_CLOSED on a later
 * date before it, DLLQ7_E_CLOCK_BEHIND with a clock set back).
 *
 * Parameters: each known name has one type code (4 integer digits, 6 decimal
 * with a comma as typed, "0,05", 7 text, 10 count, 100 coupon number). An
 * unknown name or a wrong type code is malformed and not added. A name added
 * again replaces the earlier value; a null value makes the parameter absent.
 * The list stays until DLLQ7_LimpaParams; a command ignores what it does not
 * use.
 *
 * Commands and their parameters (* required):
 *   "AbreCupomFiscal"   NomeConsumidor, EnderecoConsumidor, IdConsumidor
 *   "VendeItem"         CodAliquota*, CodProduto*, NomeProduto*, PrecoUnitario*,
 *                       Quantidade*, Unidade (default "UN"). CodAliquota "00" is
 *                       exempt; other rates must have been loaded.
 *   "PagaCupom"         CodMeioPagamento*, NomeMeioPagamento*, Valor*
 *   "EncerraDocumento"  Operador, TextoPromocional: closes the paid coupon or
 *                       the open card receipt
 *   "AvancaPapel"       Avanco* (lines, 0..999)
 *   "AbreCreditoDebito" COO (default: the last coupon), NumParcelas (default
 *                       1), Valor (default: that coupon's card payments)
 *   "ImprimeTexto"      TextoLivre*: one line of the open card receipt
 *
 * Card payment: a payment is a card payment, the kind "AbreCreditoDebito"
 * links to, when its NomeMeioPagamento contains "CARTAO" or "CARTÃO" in any
 * letter case. The receipt needs the last coupon to be closed, not cancelled
 * and paid at least partly by card, and its Valor may not exceed those card
 * payments (else DLLQ7_E_BAD_VALUE). */
#ifndef DLLQ7_H
#define DLLQ7_H

#include <stdint.h>

#include "drivercall.h"
#include "dllq7_functions.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Every answer code, written once: DLLQ7_CODES(F) expands
 * F(name, value, meaning) for each, the meaning in the words a user reads. */
#define DLLQ7_CODES(F)                                                                      \
    F(DLLQ7_OK, 0, "Comando aceito")                                                         \
    F(DLLQ7_E_PORT, -1, "Porta nula, vazia ou desconhecida")                                 \
    F(DLLQ7_E_OFFLINE, -2, "A impressora não responde na porta")                             \
    F(DLLQ7_E_HANDLE, -3, "Nenhuma conexão aberta com esse número")                          \
    F(DLLQ7_E_NOT_CONNECTED, -4, "Comando sem conexão aberta")                               \
    F(DLLQ7_E_UNKNOWN_COMMAND, -5, "Nome de comando nulo ou desconhecido")                   \
    F(DLLQ7_E_SEQUENCE, -6, "Comando fora de sequência para o estado da impressora")         \
    F(DLLQ7_E_MISSING_PARAM, -7, "Falta um parâmetro obrigatório")                           \
    F(DLLQ7_E_MALFORMED_PARAM, -8, "Parâmetro com nome nulo, vazio ou desconhecido, ou tipo errado") \
    F(DLLQ7_E_BAD_VALUE, -9, "Valor que não se lê ou fora da faixa")                         \
    F(DLLQ7_E_PAPER_OUT, -10, "Falta papel: nada foi impresso")                              \
    F(DLLQ7_E_COVER_OPEN, -11, "Tampa aberta: nada foi impresso")                            \
    F(DLLQ7_E_DAY_CLOSED, -12, "Redução Z do dia já feita")                                  \
    F(DLLQ7_E_DAY_NOT_CLOSED, -13, "Falta a redução Z de um dia anterior")                   \
    F(DLLQ7_E_CLOCK_BEHIND, -14, "Relógio anterior à última data da memória fiscal")         \
    F(DLLQ7_E_MEMORY_WRITE, -15, "Erro na gravação da memória fiscal: nada mudou")           \
    F(DLLQ7_E_MEMORY_UNREADABLE, -16, "Memória fiscal ilegível")                             \
    F(DLLQ7_E_MEMORY_FULL, -17, "Memória fiscal cheia: nenhum documento fiscal")

/* What each code means in detail:
 *   DLLQ7_E_PORT              null, empty or unknown port name
 *   DLLQ7_E_OFFLINE           the printer does not answer on the port
 *   DLLQ7_E_HANDLE            no open connection with that handle
 *   DLLQ7_E_NOT_CONNECTED     a command with no open connection
 *   DLLQ7_E_UNKNOWN_COMMAND   null or unknown command name
 *   DLLQ7_E_SEQUENCE          command out of sequence for the printer's state
 *   DLLQ7_E_MISSING_PARAM     a required parameter is absent or null
 *   DLLQ7_E_MALFORMED_PARAM   null, empty or unknown name, or a wrong type code
 *   DLLQ7_E_BAD_VALUE         a value that does not parse or is out of range
 *                             (including a tax rate not loaded and a receipt
 *                             with no matching card-paid coupon)
 *   DLLQ7_E_PAPER_OUT         no paper: nothing printed
 *   DLLQ7_E_COVER_OPEN        the printer's cover is open: nothing printed
 *   DLLQ7_E_DAY_CLOSED        today's Z reduction is made: no fiscal command
 *                             until the next date
 *   DLLQ7_E_DAY_NOT_CLOSED    the day opened on an earlier date still waits for
 *                             its Z reduction: no sale until it is made
 *   DLLQ7_E_CLOCK_BEHIND      the clock is earlier than the last date in the
 *                             fiscal memory
 *   DLLQ7_E_MEMORY_WRITE      the fiscal memory could not be written; the
 *                             command changed nothing
 *   DLLQ7_E_MEMORY_UNREADABLE the fiscal memory (state file) cannot be read:
 *                             no connection, no command
 *   DLLQ7_E_MEMORY_FULL       every Z reduction the fiscal memory holds is
 *                             made: no more fiscal documents (a coupon, a
 *                             card receipt); paper feed still works */
#define DLLQ7_CODE_ENUMERATOR(name, value, meaning) name = value,
enum { DLLQ7_CODES(DLLQ7_CODE_ENUMERATOR) };
#undef DLLQ7_CODE_ENUMERATOR

/* The functions, from the list in dllq7_functions.h. */
DLLQ7_FUNCTIONS(DRIVER_DECLARE)

#ifdef __cplusplus
}
#endif

#endif
