# Kesta's boxes as the robot program checks them, buttons named by caption.
click Inicializa DLL
> box none "Kesta" "Comando OK!"
click Carga Alíquota
> box none "Kesta" "Comando OK!"
> box none "Kesta" "Comando OK!"
click Mem. Fiscal
click Leitura X
> box none "Kesta" "Comando OK"
click Finaliza DLL
> box none "Kesta" "Comando OK!"
quit
