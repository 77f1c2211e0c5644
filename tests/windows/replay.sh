#!/bin/sh
# driver-replay.exe under Wine, in a folder named outside the ANSI code
# page: a stand-in's own journal replays to itself with every answer the
# same; with the paper out, the printing calls differ, decoded; a faulting
# call and a call that never returns end the replay with status 1; a
# library that is not a path, a broken journal, a lasting call with nobody
# to ask are refused with status 2.
# Usage: replay.sh <wine64 loader> <driver-replay.exe> <DllQ7.dll> <Dllmarv3.dll> <other.dll>
# (other.dll: a Dllmarv3 driver that is not our stand-in)
set -u
wine="$1" replay="$2" q7="$3" marv3="$4" other="$5"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
folder="$dir/Impressão Ωmega"
mkdir -p "$folder/q7" "$folder/marv3"
cp "$replay" "$folder/"
cp "$q7" "$folder/q7/"
cp "$marv3" "$folder/marv3/"
cp "$other" "$folder/"
win() { printf 'Z:%s' "$1" | tr / '\\'; }
exe="$folder/$(basename "$replay")"
q7dll="$(win "$folder/q7/$(basename "$q7")")"
marv3dll="$(win "$folder/marv3/$(basename "$marv3")")"
failures=0

# run <control line or ""> <fault or ""> <args...>: sets status and output.
run() {
  control="$1" fault="$2"
  shift 2
  printf '%s\n' "$control" >"$folder/control"
  env -u VIRTUAL_PRINTER_FAULT VIRTUAL_PRINTER_STATE= VIRTUAL_PRINTER_TAPE= \
    VIRTUAL_PRINTER_JOURNAL="$(win "$folder/replayed.txt")" \
    VIRTUAL_PRINTER_CONTROL="$(win "$folder/control")" ${fault:+"VIRTUAL_PRINTER_FAULT=$fault"} \
    timeout 120 "$wine" "$exe" "$@" </dev/null >"$folder/output.txt" 2>&1
  status=$?
  output="$(tr -d '\r' <"$folder/output.txt")"
}

# expect <row> <status> <text the output must hold>
expect() {
  if [ "$status" != "$2" ] || ! printf '%s\n' "$output" | grep -qF -- "$3"; then
    echo "FAIL $1: expected status $2 and \"$3\", got status $status:"
    printf '%s\n' "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

cat >"$folder/kesta-seed.txt" <<'JOURNAL'
InicializaDLL("COM1") = 0
CargaAliquota("01", "1200") = 0
FormaPagamento("01", "Cartão") = 0
VendaItem("0000000000086", "Café coado", "0001000", "0980", "01", "UN", "2") = 0
Pagamento("01", "Cartão", "0980", "1") = 0
FechaCupom("Operador") = 0
LeRegistrador("18", "") = 0
AbreGaveta() = 0
FinalizaDLL() = 0
JOURNAL
cat >"$folder/cupomtef-seed.txt" <<'JOURNAL'
DLLQ7_IniciaDriver("COM1") = 0
DLLQ7_LimpaParams(0) = 0
DLLQ7_AdicionaParam(0, "NomeConsumidor", "José da Silva", 7) = 0
DLLQ7_ExecutaComando(0, "AbreCupomFiscal") = 0
DLLQ7_LimpaParams(0) = 0
DLLQ7_AdicionaParam(0, "Avanco", "3", 10) = 0
DLLQ7_ExecutaComando(0, "AvancaPapel") = 0
DLLQ7_EncerraDriver(0) = 0
JOURNAL

# Each seed replayed once makes the stand-in's own journal: a true recording.
for face in kesta:"$marv3dll" cupomtef:"$q7dll"; do
  name="${face%%:*}" dll="${face#*:}"
  rm -f "$folder/replayed.txt"
  run "" "" "$(win "$folder/$name-seed.txt")" --driver "$dll"
  cp "$folder/replayed.txt" "$folder/$name.txt"
  run "" "" "$(win "$folder/$name.txt")" --driver "$dll"
  expect "$name: the stand-in's journal replays to itself" 0 " the same, 0 different"
done

run paper-out "" "$(win "$folder/kesta.txt")" --driver "$marv3dll"
expect "kesta: paper out" 1 ": VendaItem(\"0000000000086\", \"Café coado\""
expect "kesta: paper out, decoded" 1 "replayed 87 Falta Papel"
run paper-out "" "$(win "$folder/cupomtef.txt")" --driver "$q7dll"
expect "cupomtef: paper out, decoded" 1 "replayed -10 DLLQ7_E_PAPER_OUT"
run "" AbreGaveta:read "$(win "$folder/kesta.txt")" --driver "$marv3dll"
expect "a faulting call" 1 "faulted: Violação de acesso"
# Wine ends the thread whose stack ran out when no room is left to report
# it; the replay says so of that call rather than end as if all were done.
run "" AbreGaveta:stack "$(win "$folder/kesta.txt")" --driver "$marv3dll"
expect "a stack overflow" 1 ": AbreGaveta(): "
run "slow 30000" "" "$(win "$folder/kesta.txt")" --driver "$marv3dll" --timeout 300
expect "a call that never returns" 1 "did not return within 300 ms"
run "" "" "$(win "$folder/kesta.txt")" --driver Dllmarv3.dll
expect "a library by name" 2 "is not a full path"
printf 'AbreGaveta() = 0\nAbreGaveta) = 0\n' >"$folder/broken.txt"
run "" "" "$(win "$folder/broken.txt")" --driver "$marv3dll"
expect "a malformed line" 2 "line 2: not a driver call"
run "" "" --stats "$(win "$folder/kesta.txt")"
expect "stats" 0 "VendaItem: 1 calls"

printf 'Relatorio_XZ("1") = 0\n' >"$folder/z.txt"
run "" "" "$(win "$folder/z.txt")" --driver "$(win "$folder/$(basename "$other")")"
expect "a Z reduction, nobody to ask" 2 "no terminal to ask; give --yes"
run "" "" "$(win "$folder/z.txt")" --driver "$(win "$folder/$(basename "$other")")" --yes
expect "a Z reduction with --yes" 0 "1 of 1 calls made: 1 the same"

[ $failures -eq 0 ] || exit 1
