/* Every code of the Dllmarv3 face, written once.
 *
 * DLLMARV3_CODES(F) expands F(name, value, sentence) for each of the 128
 * slots that has a sentence, in the order of the values; the sentence is the
 * one a user reads (UTF-8), letter for letter as the printer's documentation
 * words it, misspellings and the double space of 109 included. Codes 0 to 29
 * come from the library, 33 and up from the printer; a slot missing here has
 * no sentence (30 to 32, 46, 58, 60, ...), and two slots may share one (0
 * and 33). The stand-in answers only some of them (see dllmarv3.h); the rest
 * are codes a printer may answer that no function here does. */
#ifndef DLLMARV3_CODES_H
#define DLLMARV3_CODES_H

/* How many slots the table has: every code from 0 below it. */
#define DLLMARV3_CODE_SLOTS 128

/* F is expanded once per row with nothing between the rows, so it must bring its own comma or
   semicolon. With F as `case value: return sentence;` the row for 36 gives that code's sentence;
   this works because no value appears twice. A table filled by value needs DLLMARV3_CODE_SLOTS
   entries, since the highest value is 127, and a reader must expect gaps in it. Some names are
   also enumerators in dllmarv3.h: keep their values equal there, and do not declare them again in
   the same scope. Every row but the last needs its backslash as the final character. */
#define DLLMARV3_CODES(F) \
    F(DLLMARV3_OK, 0, "Comando OK!")                                                            \
    F(DLLMARV3_E_ALREADY_INITIALISED, 1, "DLL já inicializada.")                                \
    F(DLLMARV3_E_NOT_INITIALISED, 2, "DLL não inicializada.")                                   \
    F(DLLMARV3_E_PORT, 3, "Falha no acesso a porta serial.")                                    \
    F(DLLMARV3_E_PORT_SETUP, 4, "Falha na configuração da porta serial.")                       \
    F(DLLMARV3_E_PORT_NOT_OPEN, 5, "Porta serial não inicializada")                             \
    F(DLLMARV3_E_SENDING_BUSY, 6, "Falha na transmissão: outra transmissão em andamento.")      \
    F(DLLMARV3_E_COMMAND_TOO_LONG, 7, "Tamanho do comando muito grande para a DLL")             \
    F(DLLMARV3_E_OFFLINE, 8, "Impressora fora de linha, desligada ou desconectada.")            \
    F(DLLMARV3_E_SEND, 9, "Falha geral na transmissão do comando.")                             \
    F(DLLMARV3_E_ANSWER_TIMEOUT, 10, "Timeout na recepção da resposta da impressora.")          \
    F(DLLMARV3_E_RECEIVE, 11, "Falha geral na recepção da resposta.")                           \
    F(DLLMARV3_E_PORT_BUFFERS, 12, "Falha no acesso aos buffers internos da porta serial.")     \
    F(DLLMARV3_E_FRAMING, 13, "Erro de frame na comunicação")                                   \
    F(DLLMARV3_E_OVERRUN, 14, "Erro de overrun na comunicação")                                 \
    F(DLLMARV3_E_BREAK, 15, "Break detectado na comunicação")                                   \
    F(DLLMARV3_E_PORT_RECEIVING, 16, "Erro de acesso a porta serial durante a recepção")        \
    F(DLLMARV3_E_RECEIVE_BUFFER_SIZE, 17, "Tamanho do buffer de recepção da porta serial insuficiente para recepção dos dados.") \
    F(DLLMARV3_E_PARITY, 18, "Erro de paridade na comunicação")                                 \
    F(DLLMARV3_E_SEND_BUFFER_SIZE, 19, "Tamanho do buffer de transmissão da porta serial insuficiente para comunicação.") \
    F(DLLMARV3_E_FILE, 20, "Falha no acesso ao arquivo referenciado como parâmetro")            \
    F(DLLMARV3_E_NO_SUCH_BANK, 21, "Banco inexistente")                                         \
    F(DLLMARV3_E_CHEQUE_AMOUNT_PLACE, 22, "Coordenada(s) do campo Valor inválida(s).")          \
    F(DLLMARV3_E_CHEQUE_WORDS_PLACE, 23, "Coordenada(s) do campo Extenso inválida(s).")         \
    F(DLLMARV3_E_CHEQUE_PAYEE_PLACE, 24, "Coordenada(s) do campo Favorecido inválida(s).")      \
    F(DLLMARV3_E_CHEQUE_CITY_PLACE, 25, "Coordenada(s) do campo Cidade inválida(s).")           \
    F(DLLMARV3_E_CHEQUE_MESSAGE_PLACE, 26, "Coordenada(s) do campo Mensagem inválida(s).")      \
    F(DLLMARV3_E_CHEQUE_DATE_PLACE, 27, "Coordenada(s) do campo Data inválida(s).")             \
    F(DLLMARV3_E_CHEQUE_SPACING, 28, "Valor do campo Espaçamento inválido.")                    \
    F(DLLMARV3_E_INTERNAL, 29, "Erro interno na comunicação com a impressora.")                 \
    F(DLLMARV3_ACCEPTED, 33, "Comando OK!")                                                     \
    F(DLLMARV3_E_BAD_ITEM_CANCEL, 34, "Cancelamento invalido")                                  \
    F(DLLMARV3_E_BAD_DAY_OPENING, 35, "Abertura do dia invalida")                               \
    F(DLLMARV3_E_TAX_RATE_NOT_LOADED, 36, "Aliquota nao carregada")                             \
    F(DLLMARV3_E_MEMORY_WRITE, 37, "Erro na gravacao da memoria fiscal")                        \
    F(DLLMARV3_E_OWNER_CHANGES_USED, 38, "Numero Maximo de Troca de Estabelecimento alcancado") \
    F(DLLMARV3_E_CHECK_BYTE, 39, "Erro no byte verificador")                                    \
    F(DLLMARV3_E_IN_SERVICE, 40, "Impressora em intervencao tecnica")                           \
    F(DLLMARV3_E_MEMORY_DISCONNECTED, 41, "Memoria Fiscal desconectada")                        \
    F(DLLMARV3_E_BAD_TAX_INDEX, 42, "Indice da Aliquota invalido")                              \
    F(DLLMARV3_E_NO_EARLIER_DISCOUNT, 43, "Nao houve desconto anterior")                        \
    F(DLLMARV3_E_BAD_DISCOUNT, 44, "Desconto invalido")                                         \
    F(DLLMARV3_E_NO_SURCHARGE, 45, "Não houve acréscimo no subtotal")                           \
    F(DLLMARV3_E_RAM_VIOLATED, 47, "Violação da memória RAM")                                   \
    F(DLLMARV3_E_SERVICE_ONLY, 48, "Comando aceito apenas em intervencao tecnica")              \
    F(DLLMARV3_E_MEMORY_ALREADY_INITIALISED, 49, "Memória fiscal já inicializada")              \
    F(DLLMARV3_E_DAY_NOT_CLOSED, 50, "Fechamento nao realizado")                                \
    F(DLLMARV3_E_ALREADY_CLOSED, 51, "Fechamento ja realizado")                                 \
    F(DLLMARV3_E_SEQUENCE, 52, "Comando fora de sequencia")                                     \
    F(DLLMARV3_E_NO_SALE, 53, "Não começou venda")                                              \
    F(DLLMARV3_E_NOT_PAID, 54, "Não houve pagamento")                                           \
    F(DLLMARV3_E_ALREADY_TOTALLED, 55, "Cupom já totalizado")                                   \
    F(DLLMARV3_E_NO_SUCH_COMMAND, 56, "Comando inexistente")                                    \
    F(DLLMARV3_E_RECEIVE_TIMEOUT, 57, "Timeout de RX")                                          \
    F(DLLMARV3_E_NO_SUBTOTAL_DISCOUNT, 59, "Não houve desconto no subtotal")                    \
    F(DLLMARV3_E_BAD_ITEM_DISCOUNT, 61, "Valor do desconto inválido")                           \
    F(DLLMARV3_E_BAD_COUPON_CANCEL, 63, "Cancelamento de cupom inválido")                       \
    F(DLLMARV3_E_SUMMER_TIME_NOW, 65, "Atualização do horário de verão não permitida neste horário") \
    F(DLLMARV3_E_TAX_RATE_UNAVAILABLE, 66, "Alíquota indiponível")                              \
    F(DLLMARV3_E_HEADER_CHANGE_OPEN, 67, "Troca dos dados do cliche apenas após fechamento")    \
    F(DLLMARV3_E_MEMORY_FULL, 69, "Memória fiscal cheia")                                       \
    F(DLLMARV3_E_TAX_STATUS_CHANGE_OPEN, 70, "Troca de situação tributária apenas após fechamento") \
    F(DLLMARV3_E_BAD_PRODUCT_CODE, 71, "Código da mercadoria inválido")                         \
    F(DLLMARV3_E_ITEM_LIMIT, 72, "Limite do valor do item ultrapassado")                        \
    F(DLLMARV3_E_HEADER_PRINTED, 73, "Clichê já impresso")                                      \
    F(DLLMARV3_E_SUMMER_TIME_OPEN, 74, "Acerto do horário de verão permitido apenas após fechamento") \
    F(DLLMARV3_E_SUMMER_TIME_TWICE, 75, "Acerto do horário de verão permitido apenas uma vez ao dia") \
    F(DLLMARV3_E_CLOCK_INCONSISTENT, 76, "Relógio inconsistente")                               \
    F(DLLMARV3_E_CLOCK_BEHIND, 77, "Data não pode ser menor que a última gravada na MF")        \
    F(DLLMARV3_E_REGISTER_UNAVAILABLE, 78, "Registrador indisponível")                          \
    F(DLLMARV3_E_BAD_REGISTER, 80, "Registrador inválido")                                      \
    F(DLLMARV3_E_CURRENCY_CHANGES_USED, 81, "Número máximo de troca de símbolo de moeda alcançado") \
    F(DLLMARV3_E_NO_PAPER_TO_AUTHENTICATE, 82, "Falta papel para autenticar documento")         \
    F(DLLMARV3_E_NO_ITEM_TO_DISCOUNT, 83, "Não há item a descontar")                            \
    F(DLLMARV3_E_NO_SUCH_TRANSACTION, 84, "Transação inexistente")                              \
    F(DLLMARV3_E_TRANSACTION_CANCELLED, 85, "Transação já cancelada")                           \
    F(DLLMARV3_E_UNDOCUMENTED, 86, "Não documentado")                                           \
    F(DLLMARV3_E_PAPER, 87, "Falta Papel")                                                      \
    F(DLLMARV3_E_BAD_SURCHARGE, 88, "Avréscimo no subtotal inválido")                           \
    F(DLLMARV3_E_BAD_SUBTOTAL_DISCOUNT, 89, "Desconto no subtotal inválido")                    \
    F(DLLMARV3_E_BAD_CLOCK, 90, "Valor do relógio inválido")                                    \
    F(DLLMARV3_E_ZERO_AMOUNT, 91, "Montante da operação igual a zero")                          \
    F(DLLMARV3_E_REDUCTION_REFUSED, 92, "Redução não permitida")                                \
    F(DLLMARV3_E_BAD_PAYMENT_INDEX, 93, "Índice de forma de pagamento inválido")                \
    F(DLLMARV3_E_PAYMENT_FORM_NOT_LOADED, 94, "Forma de pagamento indisponível")                \
    F(DLLMARV3_E_PAYMENT_FORM_CHANGE_OPEN, 95, "Troca de forma de pagamento apenas após fechamento") \
    F(DLLMARV3_E_AUTHENTICATION_LIMIT, 96, "Limite de autenticação alcançado")                  \
    F(DLLMARV3_E_FINALISER_DISABLED, 97, "Finalizadora não habilitada")                         \
    F(DLLMARV3_E_BAD_UNIT_PRICE, 98, "valor unitário inválido")                                 \
    F(DLLMARV3_E_BAD_QUANTITY, 99, "Quantidade inválida")                                       \
    F(DLLMARV3_E_BAD_FEE, 100, "Taxa inválida")                                                 \
    F(DLLMARV3_E_BAD_UNLINKED_INDEX, 102, "Índice não vinculado inválido")                      \
    F(DLLMARV3_E_UNLINKED_UNAVAILABLE, 103, "Documento não vinculado indisponível")             \
    F(DLLMARV3_E_UNLINKED_CHANGE_OPEN, 104, "Troca de documento não vinculado apenas após fechamento") \
    F(DLLMARV3_E_LINKED_NOT_FOUND, 105, "Vinculado não encontrado")                             \
    F(DLLMARV3_E_BAD_TAX_RATE, 106, "Valor da alíquota inválido")                               \
    F(DLLMARV3_E_BAD_TAX_ID, 107, "Inscrição Estadual ou CNPJ inválido")                        \
    F(DLLMARV3_E_BAD_OPERATION, 108, "Operação inválida")                                       \
    F(DLLMARV3_E_LINKED_PER_COUPON, 109, "Número de vinculados  por cupom excedido")            \
    F(DLLMARV3_E_LINKED_FULL, 110, "Vinculado cheio")                                           \
    F(DLLMARV3_E_FINANCE_SURCHARGE_DISABLED, 111, "Acréscimo financeiro não habilitado")        \
    F(DLLMARV3_IN_SERVICE, 117, "Intervenção técnica")                                          \
    F(DLLMARV3_COUPON_OPEN, 118, "Em período de venda")                                         \
    F(DLLMARV3_ITEM_SOLD, 119, "Em venda de item")                                              \
    F(DLLMARV3_IN_PAYMENT, 120, "Em pagamento")                                                 \
    F(DLLMARV3_IN_TRADE_LINES, 121, "Em linhas comerciais")                                     \
    F(DLLMARV3_E_DAY_CLOSED, 124, "Dia fechado")                                                \
    F(DLLMARV3_UNLINKED_OPEN, 125, "Em documento não vinculado")                                \
    F(DLLMARV3_MANAGEMENT_REPORT_OPEN, 126, "Em relatório gerencial")                           \
    F(DLLMARV3_LINKED_RECEIPT_OPEN, 127, "Em documento vinculado")

#endif
