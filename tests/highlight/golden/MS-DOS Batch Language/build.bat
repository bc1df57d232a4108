@echo off
rem Builds the project in the folder given as %1, or in the current one.
:: Exit codes: 0 done, 1 no compiler, 2 build failed

setlocal
set TARGET=%1
if "%TARGET%"=="" set TARGET=.
if not exist %TARGET%\make.ini goto nomake

echo Building in %TARGET% ...
for %%f in (%TARGET%\*.src) do call :compile %%f
if errorlevel 2 goto failed
pause
goto :eof

:compile
echo   compiling %~n1 version 1.2.3
cc.exe -O2 %1 > NUL
shift
goto :eof

:nomake
REMARK the make settings are missing
echo No make.ini in %TARGET% & exit /b 1

:failed
echo Build failed with level %ERRORLEVEL%
exit /b 2
