/*
 * SQL lines are highlighted for several dialects chosen with SetSQLDialect, which clears
 * m_keywords and refills it from that dialect's comma-separated word lists, storing each word
 * under a hash from the dialect's CharTables with the kind its list gives. IdentProc later hashes
 * the word at the cursor with the same tables and looks it up, comparing with SameWord, so
 * building and lookup must use one pair of tables. Scan dispatches on the first byte unless the
 * range left by the previous line is an open block comment or apostrophe string, which it resumes
 * first. In this file only those two constructs set a range other than Normal.
 */
#include "highlight/HighlighterSQL.h"

#include <array>
#include <cstdint>

namespace morvel {

namespace {

// Sixteen kind names, handed to the Scanner base by the constructor.
constexpr std::array<std::string_view, 16> sqlKindNames = {
    "Comment", "DataType", "DefaultPackage", "Exception", "Function", "Identifier", "Key",     "EndOfLine",
    "Number",  "Space",    "PLSQL",          "SQLPlus",   "String",   "Symbol",     "Unknown", "Variable"};

using Kind = SQLHighlighter::Kind;
using Range = SQLHighlighter::Range;

// The identifier characters and hash values of a dialect; MS SQL Server adds the at sign.
struct CharTables {
    // Bytes that continue an identifier: letters, digits, '_', '#', '$', and '@' in the second
    // pair only.
    CharSet ident;
    // Hash value per byte; zero for every byte MakeTables does not set, which includes '#' and '$'
    // in both pairs.
    std::array<std::uint8_t, 256> values{};
};

// Values run '_' = 1, 'a'..'z' = 2..27 with each upper-case letter equal to its lower-case one,
// '0'..'9' = 28..37, and '@' = 38 when withAt holds; so 'q' and 'Q' both get 18.
CharTables MakeTables(bool withAt) {
    CharTables t;
    t.ident = bytes::Set(bytes::letters + bytes::digits + "_#$" + (withAt ? "@" : ""));
    t.values['_'] = 1;
    for (int c = 'a'; c <= 'z'; ++c) {
        t.values[c] = static_cast<std::uint8_t>(c - 'a' + 2);
        t.values[c - 'a' + 'A'] = static_cast<std::uint8_t>(c - 'a' + 2);
    }
    for (int c = '0'; c <= '9'; ++c) t.values[c] = static_cast<std::uint8_t>(c - '0' + 28);
    // In the pair built without '@' its value stays 0, the same as '#' and '$'.
    if (withAt) t.values['@'] = 38;
    return t;
}

// The pair without '@', used for every dialect except sqlMSSQL7.
const CharTables firstPair = MakeTables(false);
// The pair with '@', used only when m_dialect is sqlMSSQL7, so a word such as "@@ERROR" hashes as
// a whole.
const CharTables secondPair = MakeTables(true);

// hash * 3 + value over the run of identifier characters, in unsigned 32-bit arithmetic; the
// slot is the low 10 bits.
unsigned KeywordHashOf(const CharTables& t, const char* p, const char* end, int& length) {
    // Worked example with "AB": 0*3+2 = 2, then 2*3+3 = 9, so the slot is 9 and length is 2.
    // Wraparound of the unsigned 32-bit product is well defined, and the mask keeps every slot in
    // 0..1023.
    std::uint32_t hash = 0;
    const char* q = p;
    // Stops at the first byte outside t.ident or at end; an empty run gives length 0 and slot 0.
    // Because upper and lower case share values, "select" and "SELECT" land in the same slot.
    while (q < end && t.ident.test(static_cast<unsigned char>(*q))) {
        // Bytes are read as unsigned char, so those above 127 index the table without going
        // negative.
        hash = hash * 3u + t.values[static_cast<unsigned char>(*q)];
        ++q;
    }
    // length reports the bytes scanned, which lets callers advance m_run past the word.
    length = static_cast<int>(q - p);
    return hash & 0x3FFu;
}

// Position by position through the first pair's values: case does not count, and the
// characters of value 0 ('#', '$', '@') compare equal.
bool SameWord(std::string_view a, std::string_view b) {
    // Compares a.size() bytes and indexes b unchecked, so b must hold at least that many; "select"
    // against "SeLeCt" is true, as each pair of bytes maps to one value. The first pair's table is
    // used even for sqlMSSQL7, where '@' then also counts as 0.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (firstPair.values[static_cast<unsigned char>(a[i])] != firstPair.values[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}

// 126 words
constexpr std::string_view standardKey =
    "active,after,all,alter,and,any,as,asc,ascending,at,auto,base_name,before,begin,between,by,cache,"
    "cast,check,column,commit,committed,computed,conditional,constraint,containing,count,create,current,"
    "cursor,database,debug,declare,default,delete,desc,descending,distinct,do,domain,drop,else,end,"
    "entry_point,escape,exception,execute,exists,exit,external,extract,filter,for,foreign,from,full,"
    "function,generator,grant,group,having,if,in,inactive,index,inner,insert,into,is,isolation,join,key,"
    "left,level,like,merge,names,no,not,null,of,on,only,or,order,outer,parameter,password,plan,position,"
    "primary,privileges,procedure,protected,read,retain,returns,revoke,right,rollback,schema,select,set,"
    "shadow,shared,snapshot,some,suspend,table,then,to,transaction,trigger,uncommitted,union,unique,"
    "update,user,using,view,wait,when,where,while,with,work";
// 13 words
constexpr std::string_view interbase6DataType =
    "BLOB,CHAR,CHARACTER,DATE,DECIMAL,DOUBLE,FLOAT,INTEGER,NUMERIC,SMALLINT,TIME,TIMESTAMP,VARCHAR";
// 8 words
constexpr std::string_view interbase6Function =
    "AVG,CAST,COUNT,GEN_ID,MAX,MIN,SUM,UPPER";
// 251 words
constexpr std::string_view interbase6Key =
    "ACTIVE,ADD,AFTER,ALL,ALTER,AND,ANY,AS,ASC,ASCENDING,AT,AUTO,AUTODDL,BASED,BASENAME,BASE_NAME,BEFORE,"
    "BEGIN,BETWEEN,BLOBEDIT,BUFFER,BY,CACHE,CHARACTER_LENGTH,CHAR_LENGTH,CHECK,CHECK_POINT_LEN,"
    "CHECK_POINT_LENGTH,COLLATE,COLLATION,COLUMN,COMMIT,COMMITED,COMPILETIME,COMPUTED,CLOSE,CONDITIONAL,"
    "CONNECT,CONSTRAINT,CONTAINING,CONTINUE,CREATE,CURRENT,CURRENT_DATE,CURRENT_TIME,CURRENT_TIMESTAMP,"
    "CURSOR,DATABASE,DAY,DB_KEY,DEBUG,DEC,DECLARE,DEFAULT,DELETE,DESC,DESCENDING,DESCRIBE,DESCRIPTOR,"
    "DISCONNECT,DISTINCT,DO,DOMAIN,DROP,ECHO,EDIT,ELSE,END,ENTRY_POINT,ESCAPE,EVENT,EXCEPTION,EXECUTE,"
    "EXISTS,EXIT,EXTERN,EXTERNAL,EXTRACT,FETCH,FILE,FILTER,FOR,FOREIGN,FOUND,FROM,FULL,FUNCTION,GDSCODE,"
    "GENERATOR,GLOBAL,GOTO,GRANT,GROUP,GROUP_COMMIT_WAIT,GROUP_COMMIT_WAIT_TIME,HAVING,HELP,HOUR,IF,"
    "IMMEDIATE,IN,INACTIVE,INDEX,INDICATOR,INIT,INNER,INPUT,INPUT_TYPE,INSERT,INT,INTO,IS,ISOLATION,ISQL,"
    "JOIN,KEY,LC_MESSAGES,LC_TYPE,LEFT,LENGTH,LEV,LEVEL,LIKE,LOGFILE,LOG_BUFFER_SIZE,LOG_BUF_SIZE,LONG,"
    "MANUAL,MAXIMUM,MAXIMUM_SEGMENT,MAX_SEGMENT,MERGE,MESSAGE,MINIMUM,MINUTE,MODULE_NAME,MONTH,NAMES,"
    "NATIONAL,NATURAL,NCHAR,NO,NOAUTO,NOT,NULL,NUM_LOG_BUFFS,NUM_LOG_BUFFERS,OCTET_LENGTH,OF,ON,ONLY,"
    "OPEN,OPTION,OR,ORDER,OUTER,OUTPUT,OUTPUT_TYPE,OVERFLOW,PAGE,PAGELENGTH,PAGES,PAGE_SIZE,PARAMETER,"
    "PASSWORD,PLAN,POSITION,POST_EVENT,PRECISION,PREPARE,PROCEDURE,PROTECTED,PRIMARY,PRIVILEGES,PUBLIC,"
    "QUIT,RAW_PARTITIONS,READ,REAL,RECORD_VERSION,REFERENCES,RELEASE,RESERV,RESERVING,RETAIN,RETURN,"
    "RETURNING_VALUES,RETURNS,REVOKE,RIGHT,ROLLBACK,RUNTIME,SCHEMA,SECOND,SEGMENT,SELECT,SET,SHADOW,"
    "SHARED,SHELL,SHOW,SINGULAR,SIZE,SNAPSHOT,SOME,SORT,SQL,SQLCODE,SQLERROR,SQLWARNING,STABILITY,"
    "STARTING,STARTS,STATEMENT,STATIC,STATISTICS,SUB_TYPE,SUSPEND,TABLE,TERMINATOR,THEN,TO,TRANSACTION,"
    "TRANSLATE,TRANSLATION,TRIGGER,TRIM,TYPE,UNCOMMITTED,UNION,UNIQUE,UPDATE,USER,USING,VALUE,VALUES,"
    "VARIABLE,VARYING,VERSION,VIEW,WAIT,WEEKDAY,WHEN,WHENEVER,WHERE,WHILE,WITH,WORK,WRITE,YEAR,YEARDAY";
// 197 words
constexpr std::string_view mSSQL7Key =
    "ABSOLUTE,ADD,ALL,ALTER,ANY,AS,ASC,AUTHORIZATION,AVG,BACKUP,BEGIN,BETWEEN,BREAK,BROWSE,BULK,BY,"
    "CASCADE,CHECK,CHECKPOINT,CLOSE,CLUSTERED,COLUMN,COMMIT,COMMITTED,COMPUTE,CONFIRM,CONSTRAINT,"
    "CONTAINS,CONTAINSTABLE,CONTINUE,CONTROLROW,COUNT,CREATE,CROSS,CURRENT,CURRENT_DATE,CURRENT_TIME,"
    "CURSOR,DATABASE,DBCC,DEALLOCATE,DECLARE,DEFAULT,DELETE,DENY,DESC,DISK,DISTINCT,DISTRIBUTED,DOUBLE,"
    "DROP,DUMMY,DUMP,ELSE,END,ERRLVL,ERROREXIT,ESCAPE,EXCEPT,EXEC,EXECUTE,EXISTS,EXIT,FETCH,FILE,"
    "FILLFACTOR,FIRST,FLOPPY,FOR,FOREIGN,FREETEXT,FREETEXTTABLE,FROM,FULL,GLOBAL,GOTO,GRANT,GROUP,HAVING,"
    "HOLDLOCK,IDENTITY,IDENTITYCOL,IDENTITY_INSERT,IF,IN,INDEX,INNER,INSERT,INTERSECT,INTO,IS,ISOLATION,"
    "JOIN,KEY,KILL,LAST,LEFT,LEVEL,LIKE,LINENO,LOAD,MAX,MIN,MIRROREXIT,NATIONAL,NEXT,NOCHECK,"
    "NONCLUSTERED,NOT,NULL,OF,OFF,OFFSETS,ON,ONCE,ONLY,OPEN,OPENDATASOURCE,OPENQUERY,OPENROWSET,OPTION,"
    "OR,ORDER,OUTER,OVER,PERCENT,PERM,PERMANENT,PIPE,PLAN,PRECISION,PREPARE,PRIMARY,PRINT,PRIOR,"
    "PRIVILEGES,PROC,PROCEDURE,PROCESSEXIT,PUBLIC,RAISERROR,READ,READTEXT,RECONFIGURE,REFERENCES,"
    "RELATIVE,REPEATABLE,REPLICATION,RESTORE,RESTRICT,RETURN,REVOKE,RIGHT,ROLLBACK,ROWCOUNT,ROWGUIDCOL,"
    "RULE,SAVE,SCHEMA,SELECT,SERIALIZABLE,SET,SETUSER,SHUTDOWN,SOME,STATISTICS,SUM,TABLE,TAPE,TEMP,"
    "TEMPORARY,TEXTSIZE,THEN,TO,TOP,TRAN,TRANSACTION,TRIGGER,TRUNCATE,TSEQUAL,UNCOMMITTED,UNION,UNIQUE,"
    "UPDATE,UPDATETEXT,USE,USER,VALUES,VARYING,VIEW,WAITFOR,WHEN,WHERE,WHILE,WITH,WORK,WRITETEXT";
// 24 words
constexpr std::string_view mSSQL7DataType =
    "BINARY,BIT,CHAR,DATETIME,DECIMAL,FLOAT,IMAGE,INT,MONEY,NCHAR,NTEXT,NUMERIC,NVARCHAR,REAL,"
    "SMALLDATETIME,SMALLINT,SMALLMONEY,SYSNAME,TEXT,TIMESTAMP,TINYINT,UNIQUEIDENTIFIER,VARBINARY,VARCHAR";
// 139 words
constexpr std::string_view mSSQL7Function =
    "@@CONNECTIONS,@@CPU_BUSY,@@CURSOR_ROWS,@@DATEFIRST,@@DBTS,@@ERROR,@@FETCH_STATUS,@@IDENTITY,@@IDLE,"
    "@@IO_BUSY,@@LANGID,@@LANGUAGE,@@LOCK_TIMEOUT,@@MAX_CONNECTIONS,@@MAX_PRECISION,@@NESTLEVEL,"
    "@@OPTIONS,@@PACKET_ERRORS,@@PACK_RECEIVED,@@PACK_SENT,@@PROCID,@@REMSERVER,@@ROWCOUNT,@@SERVERNAME,"
    "@@SERVICENAME,@@SPID,@@TEXTSIZE,@@TIMETICKS,@@TOTAL_ERRORS,@@TOTAL_READ,@@TOTAL_WRITE,@@TRANCOUNT,"
    "@@VERSION,ABS,ACOS,AND,APP_NAME,ASCII,ASIN,ATAN,ATN2,CASE,CAST,CEILING,CHARINDEX,COALESCE,"
    "COLUMNPROPERTY,COL_LENGTH,COL_NAME,CONVERT,COS,COT,CURRENT_TIMESTAMP,CURRENT_USER,CURSOR_STATUS,"
    "DATABASEPROPERTY,DATALENGTH,DATEADD,DATEDIFF,DATENAME,DATEPART,DAY,DB_ID,DB_NAME,DEGREES,DIFFERENCE,"
    "EXP,FILEGROUPPROPERTY,FILEGROUP_ID,FILEGROUP_NAME,FILEPROPERTY,FILE_ID,FILE_NAME,FLOOR,"
    "FORMATMESSAGE,FULLTEXTCATALOGPROPERTY,FULLTEXTSERVICEPROPERTY,GETANSINULL,GETDATE,HOST_ID,HOST_NAME,"
    "IDENT_INCR,IDENT_SEED,INDEXPROPERTY,INDEX_COL,ISDATE,ISNULL,ISNUMERIC,IS_MEMBER,IS_SRVROLEMEMBER,"
    "LEN,LOG,LOG10,LOWER,LTRIM,MONTH,NEWID,NULLIF,OBJECTPROPERTY,OBJECT_ID,OBJECT_NAME,PARSENAME,"
    "PATINDEX,PERMISSIONS,PI,POWER,QUOTENAME,RADIANS,RAND,REPLACE,REPLICATE,REVERSE,ROUND,RTRIM,"
    "SESSION_USER,SIGN,SIN,SOUNDEX,SPACE,SQRT,SQUARE,STATS_DATE,STR,STUFF,SUBSTRING,SUSER_ID,SUSER_NAME,"
    "SUSER_SID,SUSER_SNAME,SYSTEM_USER,TAN,TEXTPTR,TEXTVALID,TYPEPROPERTY,UNICODE,UPPER,USER_ID,"
    "USER_NAME,YEAR";
// 161 words
constexpr std::string_view mySQLKey =
    "ACTION,AFTER,AGGREGATE,ALL,ALTER,AS,ASC,AUTO_INCREMENT,AVG_ROW_LENGTH,BETWEEN,BINARY,BIT,BOOL,BOTH,"
    "BY,CASCADE,CHANGE,CHARACTER,CHECK,CHECKSUM,COLUMN,COLUMNS,COMMENT,CONSTRAINT,CREATE,CROSS,DATA,"
    "DATABASES,DEC,DEFAULT,DELAYED,DELAY_KEY_WRITE,DELETE,DESC,DESCRIBE,DISTINCT,DISTINCTROW,DROP,ELSE,"
    "ENCLOSED,END,ESCAPE,ESCAPED,EXISTS,EXPLAIN,FIELDS,FIRST,FLOAT4,FLOAT8,FLUSH,FOR,FOREIGN,FROM,FULL,"
    "FUNCTION,GLOBAL,GRANT,GRANTS,GROUP,HAVING,HEAP,HIGH_PRIORITY,HOSTS,IDENTIFIED,IGNORE,INFILE,INNER,"
    "INT1,INT2,INT3,INT4,INT8,INTO,IS,ISAM,JOIN,KEY,KEYS,KILL,LEADING,LIKE,LIMIT,LINES,LOAD,LOCAL,LOGS,"
    "LONG,LOW_PRIORITY,MATCH,MAX_ROWS,MIDDLEINT,MIN_ROWS,MODIFY,MYISAM,NATURAL,NO,NOT,OPTIMIZE,OPTION,"
    "OPTIONALLY,ORDER,OUTER,OUTFILE,PACK_KEYS,PARTIAL,PRIMARY,PRIVILEGES,PROCEDURE,PROCESS,PROCESSLIST,"
    "READ,REFERENCES,REGEXP,RELOAD,RENAME,RESTRICT,RETURNS,REVOKE,RLIKE,ROW,ROWS,SELECT,SHOW,SHUTDOWN,"
    "SONAME,SQL_BIG_RESULT,SQL_BIG_SELECTS,SQL_BIG_TABLES,SQL_LOG_OFF,SQL_LOG_UPDATE,"
    "SQL_LOW_PRIORITY_UPDATES,SQL_SELECT_LIMIT,SQL_SMALL_RESULT,SQL_WARNINGS,STARTING,STATUS,"
    "STRAIGHT_JOIN,TABLE,TABLES,TEMPORARY,TERMINATED,THEN,TO,TRAILING,TYPE,UNIQUE,UNLOCK,UNSIGNED,UPDATE,"
    "USAGE,USE,USING,VALUES,VARBINARY,VARCHAR,VARIABLES,VARYING,WHERE,WITH,WRITE,ZEROFILL";
// 27 words
constexpr std::string_view mySQLDataType =
    "TINYINT,SMALLINT,MEDIUMINT,INT,INTEGER,BIGINT,FLOAT,DOUBLE,REAL,DECIMAL,NUMERIC,DATE,DATETIME,"
    "TIMESTAMP,TIME,YEAR,CHAR,NATIONAL,TINYBLOB,TINYTEXT,TEXT,MEDIUMBLOB,MEDIUMTEXT,LONGBLOB,LONGTEXT,"
    "ENUM,SET";
// 143 words
constexpr std::string_view mySQLFunction =
    "ABS,ACOS,ACSII,ADDDATE,ASIN,ATAN,ATAN2,AVG,BENCHMARK,BIN,BIT_AND,BIT_COUNT,BIT_OR,CASE,CEILING,"
    "CHARACTOR_LENGTH,CHAR_LENGTH,COALESCE,CONCAT,CONV,COS,COT,COUNT,CURDATE,CURRENT_DATE,CURRENT_TIME,"
    "CURRENT_TIMESTAMP,CURTIME,DATABASE,DATE_ADD,DATE_FORMAT,DATE_SUB,DAY,DAYNAME,DAYOFMONTH,DAYOFWEEK,"
    "DAYOFYEAR,DAY_HOUR,DAY_MINUTE,DAY_SECOND,DECODE,DEGREES,ELT,ENCODE,ENCRYPT,EXP,EXPORT_SET,FIELD,"
    "FIND_IN_SET,FLOOR,FORMAT,FROM_DAYS,FROM_UNIXTIME,GET_LOCK,GREATEST,HEX,HOUR,HOUR_MINUTE,HOUR_SECOND,"
    "IF,IFNULL,IN,INSERT,INSTR,INTERVAL,ISNULL,LAST_INSERT_ID,LCASE,LEAST,LEFT,LENGTH,LOAD_FILE,LOCATE,"
    "LOG,LOG10,LOWER,LPAD,LTRIM,MAKE_SET,MAX,MD5,MID,MIN,MINUTE,MINUTE_SECOND,MOD,MONTH,MONTHNAME,NOW,"
    "OCT,OCTET_LENGTH,ORD,PASSWORD,PERIOD_ADD,PERIOD_DIFF,PI,POSITION,POW,POWER,QUARTER,RADIANS,RAND,"
    "RELEASE_LOCK,REPEAT,REPLACE,REVERSE,RIGHT,ROUND,RPAD,RTRIM,SECOND,SEC_TO_TIME,SESSION_USER,SIGN,SIN,"
    "SOUNDEX,SPACE,SQRT,STD,STDDEV,STRCMP,SUBDATE,SUBSTRING,SUBSTRING_INDEX,SUM,SYSDATE,SYSTEM_USER,TAN,"
    "TIME_FORMAT,TIME_TO_SEC,TO_DAYS,TRIM,TRUNCATE,UCASE,UNIX_TIMESTAMP,UPPER,USER,VERSION,WEEK,WEEKDAY,"
    "WHEN,YEARWEEK,YEAR_MONTH";
// 384 words
constexpr std::string_view oracleKey =
    "ACCESS,ACCOUNT,ACTIVATE,ADD,ADMIN,ADVISE,ALL,ALLOCATE,ALTER,ANALYZE,ANCILLARY,AND,ANY,ARCHIVELOG,AS,"
    "ASC,ASSOCIATE,ATTRIBUTE,ATTRIBUTES,AUDIT,AUTHENTICATED,AUTHID,AUTOALLOCATE,AUTOEXTEND,AUTOMATIC,"
    "BACKUP,BECOME,BEFORE,BEHALF,BETWEEN,BINDING,BLOCK,BUFFER_POOL,BY,CACHE,CANCEL,CASCADE,CAST,CATEGORY,"
    "CHAINED,CHANGE,CHARACTER,CHECK,CHECKPOINT,CHILD,CHUNK,CLASS,CLEAR,CLONE,CLUSTER,COALESCE,COBOL,"
    "COLUMN,COLUMNS,COMMENT,COMPATIBILITY,COMPILE,COMPLETE,COMPOSITE_LIMIT,COMPRESS,COMPUTE,CONNECT,"
    "CONNECT_TIME,CONSTRAINT,CONSTRAINTS,CONTENTS,CONTEXT,CONTINUE,CONTROL,CONTROLFILE,COST,CPU_PER_CALL,"
    "CPU_PER_SESSION,CREATE,CURRENT,CURRENT_USER,CYCLE,DANGLING,DATAFILE,DEALLOCATE,DEBUG,DEFAULT,"
    "DEFERRED,DEFINER,DELETE,DEMAND,DESC,DETERMINES,DICTIONARY,DIMENSION,DIRECTORY,DISABLE,DISASSOCIATE,"
    "DISMOUNT,DISTINCT,DISTRIBUTED,DML,DROP,ELSE,ENABLE,ESCAPE,ESTIMATE,EVENTS,EXCEPT,EXCEPTIONS,"
    "EXCHANGE,EXCLUDING,EXCLUSIVE,EXEC,EXISTS,EXPIRE,EXPLAIN,EXTENT,EXTERNALLY,FAILED_LOGIN_ATTEMPTS,"
    "FAST,FILE,FLUSH,FOR,FORCE,FOREIGN,FORTRAN,FREELIST,FREELISTS,FROM,FUNCTIONS,GENERATED,GLOBAL,"
    "GLOBAL_NAME,GLOBALLY,GO,GRANT,GROUP,GROUPS,HASH,HAVING,HEAP,HIERARCHY,IDENTIFIED,IDLE_TIME,"
    "IMMEDIATE,IN,INCLUDING,INCREMENT,INDEX,INDEXTYPE,INDEXTYPES,INFILE,INITIAL,INITIALLY,INITRANS,"
    "INSERT,INSTANCE,INT,INTERSECT,INTO,INVALIDATE,IS,JAVA,JOIN,KEEP,KEY,KILL,LAYERLISTS,LEVEL,LIBRARY,"
    "LIKE,LIMIT,LINK,LIST,LOB,LOCAL,LOCATOR,LOCK,LOGFILE,LOGGING,LOGICAL_READS_PER_CALL,"
    "LOGICAL_READS_PER_SESSION,MANAGE,MANAGED,MANUAL,MAP,MASTER,MATERIALIZED,MAXDATAFILES,MAXEXTENTS,"
    "MAXINSTANCES,MAXLOGFILES,MAXLOGHISTORY,MAXLOGMEMBERS,MAXSIZE,MAXTRANS,MAXVALUE,MEMBER,MINEXTENTS,"
    "MINIMIZE,MINIMUM,MINUS,MINVALUE,MODE,MODIFY,MODULE,MOUNT,MOVE,MOVEMENT,MULTISET,NAMED,NATIONAL,"
    "NESTED,NEVER,NEXT,NO,NOARCHIVELOG,NOAUDIT,NOCACHE,NOCOMPRESS,NOCYCLE,NOFORCE,NOLOGGING,NOMAXVALUE,"
    "NOMINIMIZE,NOMINVALUE,NONE,NOORDER,NORELY,NORESETLOGS,NOREVERSE,NORMAL,NOSORT,NOT,NOTHING,"
    "NOVALIDATE,NOWAIT,NULL,OF,OFFLINE,OID,ON,ONLINE,ONLY,OPERATOR,OPTIMAL,OPTION,OR,ORDER,OUTLINE,"
    "OVERFLOW,OWN,PACKAGES,PARALLEL,PARAMETERS,PARTITIONS,PASSWORD,PASSWORD_GRACE_TIME,"
    "PASSWORD_LIFE_TIME,PASSWORD_LOCK_TIME,PASSWORD_REUSE_MAX,PASSWORD_REUSE_TIME,"
    "PASSWORD_VERIFY_FUNCTION,PCTFREE,PCTINCREASE,PCTTHRESHOLD,PCTUSED,PCTVERSION,PERCENT,PERMANENT,PLAN,"
    "PLI,POST_TRANSACTION,PREBUILD,PRECISION,PRIMARY,PRIOR,PRIVATE_SGA,PRIVILEGES,PROFILE,PUBLIC,QUERY,"
    "QUOTA,READ,REBUILD,RECORDS_PER_BLOCK,RECOVER,RECOVERABLE,RECOVERY,RECYCLE,REDUCED,REFERENCES,"
    "REFRESH,RELY,RENAME,RESET,RESETLOGS,RESIZE,RESOLVE,RESOLVER,RESOURCE,RESTRICT,RESTRICTED,RESUME,"
    "REUSE,REVOKE,REWRITE,ROLE,ROLES,ROW,ROWLABEL,ROWNUM,ROWS,SAMPLE,SCN,SCOPE,SECTION,SEGMENT,SELECT,"
    "SELECTIVITY,SEQUENCE,SESSION,SESSIONS_PER_USER,SET,SHARE,SHARED,SHARED_POOL,SHRINK,SIZE,SNAPSHOT,"
    "SOME,SORT,SOURCE,SPECIFI" "CATION,SPECIFIED,SPLIT,STANDBY,START,START_DATE,STATISTICS,STOP,STORAGE,"
    "STRUCTURE,SUBPARTITION,SUBPARTITIONS,SUCCESSFUL,SUSPEND,SWITCH,SYNONYM,SYSTEM,TABLE,TABLESPACE,"
    "TEMPFILE,TEMPORARY,THE,THEN,THREAD,THROUGH,TIME,TIMEOUT,TO,TRACING,TRANSACTION,TRIGGER,TRUNCATE,"
    "TYPES,UNARCHIVED,UNDER,UNIFORM,UNION,UNIQUE,UNLIMITED,UNLOCK,UNRECOVERABLE,UNTIL,UNUSABLE,UNUSED,"
    "UPDATE,VALIDATE,VALIDATION,VALUES,VARGRAPHIC,VARRAY,VIEW,WHENEVER,WHERE,WITH,WITHOUT";
// 26 words
constexpr std::string_view oracleDataType =
    "BFILE,BINARY_INTEGER,BLOB,BOOLEAN,CHAR,CLOB,DATE,DECIMAL,DOUBLE,FLOAT,INTEGER,LONG,MLSLABEL,NCHAR,"
    "NCLOB,NUMBER,NUMERIC,NVARCHAR2,PLS_INTEGER,RAW,REAL,ROWID,SMALLINT,UROWID,VARCHAR,VARCHAR2";
// 20 words
constexpr std::string_view oracleException =
    "ACCESS_INTO_NULL,COLLECTION_IS_NULL,CURSOR_ALREADY_OPEN,DUP_VAL_ON_INDEX,INVALID_CURSOR,"
    "INVALID_NUMBER,LOGIN_DENIED,NO_DATA_FOUND,NOT_LOGGED_ON,OTHERS,PROGRAM_ERROR,ROWTYPE_MISMATCH,"
    "STORAGE_ERROR,SUBSCRIPT_BEYOND_COUNT,SUBSCRIPT_OUTSIDE_LIMIT,SYS_INVALID_ROWID,TIMEOUT_ON_RESOURCE,"
    "TOO_MANY_ROWS,VALUE_ERROR,ZERO_DIVIDE";
// 151 words
constexpr std::string_view oracleFunction =
    "ABS,ACOS,ADD_MONTHS,AGGREGATE,ANALYTIC,ASCII,ASIN,ATAN,ATAN2,AVERAGE,AVG,BFILENAME,CEIL,CHARTOROWID,"
    "CHR,CONCAT,CONVERSION,CONVERT,CORR,COS,COSH,COUNT,COVAR_POP,COVAR_SAMP,CUBE,CUME_DIST,DECODE,"
    "DENSE_RANK,DEREF,DUMP,EMPTY_BLOB,EMPTY_CLOB,EXP,EXTEND,FIRST,FIRST_VALUE,FLOOR,GLB,GREATEST,"
    "GREATEST_LB,GROUPING,HEXTORAW,INITCAP,INSTR,INSTRB,LAG,LAST,LAST_DAY,LAST_VALUE,LEAD,LEAST,LEAST_LB,"
    "LENGTH,LENGTHB,LINEAR,LN,LOG,LOWER,LPAD,LTRIM,LUB,MAKE_REF,MAX,MIN,MISCELLANEOUS,MOD,MONTHS_BETWEEN,"
    "NEW_TIME,NEXT_DAY,NLS_CHARSET_DECL_LEN,NLS_CHARSET_ID,NLS_CHARSET_NAME,NLS_INITCAP,NLS_LOWER,"
    "NLS_SORT,NLS_UPPER,NLSSORT,NTILE,NUMTODSINTERVAL,NUMTOYMINTERVAL,NVL,NVL2,OBJECT,OVER,PERCENT_RANK,"
    "POWER,RANK,RATION_TO_REPORT,RAWTOHEX,REFERENCE,REFTOHEX,REGR_AVGX,REGR_AVGY,REGR_COUNT,"
    "REGR_INTERCEPT,REGR_R2,REGR_SLOPE,REGR_SXX,REGR_SXY,REGR_SYY,REGRESSION,REPLACE,RETURNING,ROLLUP,"
    "ROUND,ROW_NUMBER,ROWIDTOCHAR,RPAD,RTRIM,SIGN,SIN,SINH,SOUNDEX,SQLCODE,SQLERRM,SQRT,STDDEV,"
    "STDDEV_POP,STDDEV_SAMP,STDDEVP,STDDEVS,SUBSTR,SUBSTRB,SUM,SYS_CONTEXT,SYS_GUID,SYSDATE,TAN,TANH,"
    "TO_CHAR,TO_DATE,TO_LABEL,TO_LOB,TO_MULTI_BYTE,TO_NUMBER,TO_SINGLE_BYTE,TRANSLATE,TRIM,TRUNC,UID,"
    "UPPER,USER,USERENV,USING,VALUE,VAR_POP,VAR_SAMP,VARIANCE,VARP,VARS,VSIZE";
// 4 words
constexpr std::string_view oracleComment =
    "REM,REMA,REMAR,REMARK";
// 5 words
constexpr std::string_view oracleDefaultPackage =
    "RAISE_APPLICATION_ERROR,INSERTING,DELETING,UPDATING,SET_TRANSACTION_USE";
// 130 words
constexpr std::string_view oraclePLSQL =
    "ABORT,ACCEPT,AFTER,ARRAY,ARRAYLEN,ASSERT,ASSIGN,AT,AUTHORIZATION,AUTONOMOUS_TRANSACTION,BASE_TABLE,"
    "BEGIN,BODY,BULK,CALL,CALLING,CASE,CHAR_BASE,CHARSETFORM,CHARSETID,CLOSE,CLUSTERS,COLAUTH,COLLECT,"
    "COMMIT,CONSTANT,CRASH,CURRVAL,CURSOR,DATA_BASE,DATABASE,DBA,DEBUGOFF,DEBUGON,DECLARE,DEFINITION,"
    "DELAY,DELTA,DETERMINISTIC,DIGITS,DISPOSE,DO,EACH,ELSIF,END,ENTRY,EXCEPTION,EXCEPTION_INIT,EXECUTE,"
    "EXIT,EXTERNAL,FALSE,FETCH,FIXED,FORALL,FORM,FOUND,FUNCTION,GENERIC,GOTO,IF,INDEXES,INDICATOR,"
    "INSTEAD,INTERFACE,ISOPEN,LANGUAGE,LIMITED,LOOP,MAXLEN,NAME,NATURAL,NATURALN,NEW,NEXTVAL,NOTFOUND,"
    "NUMBER_BASE,OLD,OPEN,OUT,PACKAGE,PARALLEL_ENABLE,PARTITION,PASCAL,POSITIVE,POSITIVEN,PRAGMA,PRIVATE,"
    "PROCEDURE,RAISE,RANGE,RECORD,REF,REFERENCING,RELEASE,REMR,RESTRICT_REFERENCES,RETURN,REVERSE,"
    "ROLLBACK,ROWCOUNT,ROWTYPE,RUN,SAVEPOINT,SCHEMA,SELF,SEPARATE,SERIALLY_REUSABLE,SPACE,SQL,SQLERROR,"
    "STANDARD,STATEMENT,STRUCT,SUBTYPE,TABAUTH,TABLES,TASK,TDO,TERMINATE,TRUE,TYPE,USE,VARYING,VIEWS,"
    "WHEN,WHILE,WORK,WRITE,XOR";
// 11 words
constexpr std::string_view oracleSQLPlus =
    "DISCONNECT,DISCONNEC,DISCONNE,DISCONN,DISCON,DISCO,DISC,DESCRIBE,DESCRIB,DESCRI,DESCR";
// 373 words
constexpr std::string_view sybaseKey =
    "absolute,action,add,after,alias,all,allocate,alter,and,any,are,arith_overflow,as,asc,assertion,"
    "async,at,authorization,avg,before,begin,between,bit,bit_length,boolean,both,breadth,break,browse,"
    "bulk,by,call,cascade,cascaded,case,cast,catalog,char,char_convert,char_length,character,"
    "character_length,check,checkpoint,close,clustered,coalesce,collate,collation,column,commit,"
    "completion,compute,confirm,connect,connection,constraint,constraints,continue,controlrow,convert,"
    "corresponding,count,create,cross,current,current_date,current_time,current_timestamp,current_user,"
    "cursor,cycle,data,database,date,day,dbcc,deallocate,dec,decimal,declare,default,deferrable,deferred,"
    "delete,depth,desc,describe,descriptor,diagnostics,dictionary,dis,disconnect,distinct,domain,double,"
    "drop,dummy,dump,each,else,elseif,en,end,endtran,equals,errlvl,errordata,errorexit,escape,except,"
    "exception,exclusive,exec,execute,exists,exit,exp_row_size,external,extract,false,fetch,fillfactor,"
    "first,float,for,foreign,found,from,full,general,get,global,go,goto,grant,group,having,holdlock,hour,"
    "identity,identity_gap,identity_insert,identity_start,if,ignore,immediate,in,index,indicator,"
    "initially,inner,input,insensitive,insert,install,int,integer,intersect,interval,into,is,isolation,"
    "jar,join,key,kill,language,last,leading,leave,left,less,level,like,limit,lineno,load,local,lock,"
    "loop,lower,match,max,max_rows_per_page,min,minute,mirror,mirrorexit,modify,module,month,names,"
    "national,natural,nchar,new,next,no,noholdlock,nonclustered,none,not,null,nullif,numeric,"
    "numeric_truncation,object,octet_length,of,off,offsets,oid,old,on,once,online,only,open,operation,"
    "operators,option,or,order,others,outer,output,over,overlaps,pad,parameters,partial,partition,"
    "pendant,perm,permanent,plan,position,precision,preorder,prepare,preserve,primary,print,prior,"
    "private,privileges,proc,procedure,processexit,protected,proxy_table,public,quiesce,raiserror,read,"
    "readpast,readtext,real,reconfigure,recursive,ref,reference,referencing,relative,remove,reorg,"
    "replace,replication,reservepagegap,resignal,restrict,return,returns,revoke,right,role,rollback,"
    "routine,row,rowcount,rows,rule,save,savepoint,schema,scroll,search,second,section,select,sensitive,"
    "sequence,session_user,set,setuser,shared,shutdown,signal,similar,size,smallint,some,space,sql,"
    "sqlcode,sqlerror,sqlexception,sqlstate,statistics,stripe,structure,substring,sum,syb_identity,"
    "syb_restree,system_user,table,temp,temporary,test,textsize,then,there,time,timestamp,timezone_hour,"
    "timezone_minute,to,trailing,tran,transaction,translate,translation,trigger,trim,true,truncate,"
    "tsequal,type,under,union,unique,unknown,unpartition,update,upper,usage,use,user,user_option,using,"
    "value,values,varchar,variable,varying,view,virtual,visible,wait,waitfor,when,whenever,where,while,"
    "with,without,work,write,writetext,year,zone";
// 23 words
constexpr std::string_view ingresDataType =
    "BYTE,C,CHAR,CHARACTER,DATE,DECIMAL,FLOAT,FLOAT4,FLOAT8,INTEGER,INTEGER1,INTEGER2,INTEGER4,LONG,"
    "MONEY,OBJECT_KEY,SECURITY_LABEL,SHORT,SMALLINT,TABLE_KEY,TEXT,VARCHAR,VARYING";
// 315 words
constexpr std::string_view ingresKey =
    "ABORT,ACTIVATE,ADD,ADDFORM,AFTER,AGGREGATE,ALL,ALTER,AND,APPEND,ARRAY,AS,ASC,AT,AUDIT_LOG,"
    "AUTHORIZATION,AUTOCOMMIT,AVGU,BEFORE,BEGIN,BETWEEN,BREAKDISPLAY,BY,BYREF,CACHE,CALL,CALLFRAME,"
    "CALLPROC,CASCADE,CHECK,CLEAR,CLEARROW,CLOSE,COLUMN,COMMAND,COMMENT,COMMIT,CONNECT,CONSTRAINT,"
    "CONTINUE,COPY,COUNTU,CPUFACTOR,CREATE,CURRENT,CURRENT_USER,CURSOR,DATA,DATAHANDLER,DATE_FORMAT,"
    "DBEVENT,DDL_CONCURRENCY,DEADLOCK,DECLARE,DEFAULT,DEFERRED,DEFINE,DELETE,DELETEROW,DESC,DESCRIBE,"
    "DESCRIPTOR,DESTROY,DIRECT,DISABLE,DISCONNECT,DISPLAY,DISTINCT,DISTRIBUTE,DO,DOWN,DROP,ELSE,ELSEIF,"
    "ENABLE,END,ENDDATA,ENDDISPLAY,ENDFORMS,ENDIF,ENDLOOP,ENDRETRIEVE,ENDSELECT,ENDWHILE,ERROR,ESCAPE,"
    "EXCLUDE,EXCLUDING,EXEC,EXECUTE,EXISTS,EXIT,FETCH,FIELD,FINALIZE,FOR,FOREIGN,FORMDATA,FORMINIT,FORMS,"
    "FROM,FULL,GET,GETFORM,GETOPER,GETROW,GLOBAL,GOTO,GRANT,GRANTED,HAVING,HELP,HELP_FORMS,HELP_FRS,"
    "HELPFILE,IDENTIFIED,IF,IIMESSAGE,IIPRINTF,IIPROMPT,IISTATEMENT,IMMEDIATE,IMPORT,IN,INCLUDE,INDEX,"
    "INDICATOR,INGRES,INITIALIZE,INITTABLE,INNER,INQUIRE_EQUEL,INQUIRE_FORMS,INQUIRE_FRS,INQUIRE_INGRES,"
    "INSERT,INSERTROW,INSTALLATION,INTEGRITY,INTO,IO_TRACE,IS,J_FREESZ1,J_FREESZ2,J_FREESZ3,J_FREESZ4,"
    "J_SORTBUFSZ,JCPUFACTOR,JOIN,JOINOP,JOURNALING,KEY,LEVEL,LIKE,LINK,LOADTABLE,LOCAL,LOCATION,"
    "LOCK_TRACE,LOG_TRACE,LOGDBEVENTS,LOGGING,MAXCOST,MAXCPU,MAXPAGE,MENUITEM,MESSAGE,MODE,MODIFY,MODULE,"
    "MONEY_FORMAT,MONEY_PREC,MOVE,NATURAL,NEXT,NODEADLOCK,NOECHO,NOIO_TRACE,NOJIONOP,NOJOURNALING,"
    "NOLOCK_TRACE,NOLOG_TRACE,NOLOGDBEVENTS,NOLOGGING,NOMAXCOST,NOMAXCPU,NOMAXIO,NOMAXPAGE,NOMAXQUERY,"
    "NOMAXROW,NOOPTIMIZEONLY,NOPRINTDBEVENTS,NOPRINTQRY,NOPRINTRULES,NOQEP,NORULES,NOSQL,NOSTATISTICS,"
    "NOT,NOTRACE,NULL,OF,ON,ONLY,OPEN,OPTIMIZEONLY,OPTION,OR,ORDER,OUT,PARAM,PERMIT,PREPARE,PRESERVE,"
    "PRIMARY,PRINT,PRINTDBEVENTS,PRINTQRY,PRINTSCREEN,PRIVILEGES,PROCEDURE,PROMPT,PUBLIC,PUT,PUTFORM,"
    "PUTOPER,PUTROW,QBUFSIZE,QEP,QRY,QUALIFICATION,QUERY_SIZE,RAISE,RANGE,READONLY,REDISPLAY,REFERENCES,"
    "REFERENCING,REGISTER,RELOCATE,REMOVE,RENAME,REPEAT,REPEATED,REPLACE,REPLICATE,RESTRICT,"
    "RESULT_STRUCTURE,RESUME,RET_INTO,RETRIEVE,RETURN,RETURNING,REVOKE,ROLLBACK,ROWS,RULE,RUN,SAVE,"
    "SAVEPOINT,SCHEMA,SCREEN,SCROLL,SCROLLDOWN,SCROLLUP,SECTION,SECURITY_ALARM,SECURITY_AUDIT,SELECT,"
    "SESSION,SET,SET_4GL,SET_EQUAL,SET_FORMS,SET_FRS,SET_INGRES,SET_SQL,SHORT_REMARK,SLEEP,SOME,SORT,"
    "SORTBUFSIZE,SQL,STATISTICS,STOP,SUBMENU,SUMU,SYNONYM,SYSTEM,TABLE,TABLEDATA,TEWMPORARY,THEN,TO,"
    "TRACE,TRANSACTION,TYPE,UNION,UNIQUE,UNLOADTABLE,UNTIL,UP,UPDATE,USER,USING,VALIDATE,VALIDROW,VALUES,"
    "VIEW,WHEN,WHENEVER,WHERE,WHILE,WITH,WORK";
// 102 words
constexpr std::string_view ingresFunction =
    "_BINTIM,_CPU_MS,_DATE,_DIO_CNT,_ET_SEC,_PFAULT_CNT,_TIME,_VERSION,ABS,ANY,ATAN,AUTOCOMMIT_STATE,AVG,"
    "BIOCNT,CHAREXTRACT,COLLATION,CONCAT,CONNECT_TIME_LIMIT,COS,COUNT,CREATE_PROCEDURE,CREATE_TABLE,"
    "DATABASE,DATE_GMT,DATE_PART,DATE_TRUNC,DB_ADMIN,DB_DELIMITED_CASE,DB_NAME_CASE,DBA,DBMS_BIO,"
    "DBMS_CPU,DBMS_DIO,DBMSINFO,DOW,EXP,FLATTEN_AGGREGATE,FLATTEN_NONE,FLATTEN_OPTIMIZE,"
    "FLATTEN_SINGLETON,GROUP,HEX,IDLE_TIME_LIMIT,IFNULL,INITIAL_USER,INQUIRE_SQL,INT1,INT2,INT4,INTERVAL,"
    "LANGUAGE,LEFT,LENGTH,LOCATE,LOCKMODE,LOG,LONG_BYTE,LONG_VARCHAR,LOWERCASE,MAX,MAXCONNECT,MAXIDLE,"
    "MAXIO,MAXQUERY,MAXROW,MIN,MOD,NOTRIM,ON_ERROR_STATE,PAD,QUERY_IO_LIMIT,QUERY_LANGUAGE,"
    "QUERY_ROW_LIMIT,RIGHT,ROLE,SECURITY_AUDIT_LOG,SECURITY_AUDIT_STATE,SECURITY_PRIV,SELECT_SYSCAT,"
    "SERVER_CLASS,SESSION_ID,SESSION_PRIORITY,SESSION_PRIORITY_LIMIT,SESSION_PRIV,SESSION_SECLABEL,"
    "SESSION_USER,SHIFT,SIN,SIZE,SQRT,SQUEEZE,SUM,SYSTEM_USER,TABLE_STATISTICS,TERMINAL,"
    "TRANSACTION_STATE,TRIM,UPDATE_ROWCNT,UPDATE_SYSCAT,UPPERCASE,USERNAME,VARBYTE";

// One word list and the kind every word in it is stored with.
struct KeywordText {
    std::string_view text;
    Kind kind;
};

// The texts of each dialect in the order they are added.
constexpr KeywordText standardTexts[] = {{standardKey, Kind::Key}};
// The sqlInterbase6 lists hold CAST and COUNT both as Function and as Key, so each of those words
// is added twice; the kind a lookup returns then depends on how m_keywords handles the repeat.
constexpr KeywordText interbase6Texts[] = {
    {interbase6DataType, Kind::DataType}, {interbase6Function, Kind::Function}, {interbase6Key, Kind::Key}};
// The sqlMSSQL7 function list includes the "@@" system variables, which split and hash as whole
// words only because this dialect's word and identifier sets hold '@'.
constexpr KeywordText mSSQL7Texts[] = {
    {mSSQL7Key, Kind::Key}, {mSSQL7DataType, Kind::DataType}, {mSSQL7Function, Kind::Function}};
constexpr KeywordText mySQLTexts[] = {
    {mySQLKey, Kind::Key}, {mySQLDataType, Kind::DataType}, {mySQLFunction, Kind::Function}};
// Only sqlOracle feeds the Comment, Exception, DefaultPackage, PLSQL and SQLPlus kinds; its
// Comment words REM through REMARK make IdentProc treat the rest of the line as a comment.
constexpr KeywordText oracleTexts[] = {{oracleKey, Kind::Key},
                                       {oracleDataType, Kind::DataType},
                                       {oracleException, Kind::Exception},
                                       {oracleFunction, Kind::Function},
                                       {oracleComment, Kind::Comment},
                                       {oracleDefaultPackage, Kind::DefaultPackage},
                                       {oraclePLSQL, Kind::PLSQL},
                                       {oracleSQLPlus, Kind::SQLPlus}};
constexpr KeywordText sybaseTexts[] = {{sybaseKey, Kind::Key}};
constexpr KeywordText ingresTexts[] = {
    {ingresDataType, Kind::DataType}, {ingresKey, Kind::Key}, {ingresFunction, Kind::Function}};

// Maps a dialect to its lists; SetSQLDialect walks them in array order.
std::span<const KeywordText> TextsOf(SQLDialect dialect) {
    switch (dialect) {
        case sqlStandard: return standardTexts;
        case sqlInterbase6: return interbase6Texts;
        case sqlMSSQL7: return mSSQL7Texts;
        case sqlMySQL: return mySQLTexts;
        case sqlOracle: return oracleTexts;
        case sqlSybase: return sybaseTexts;
        case sqlIngres: return ingresTexts;
    }
    // Any value outside the seven cases gets an empty span, which leaves m_keywords empty after
    // the Clear, so every word then scans as Identifier.
    return {};
}

// Word sets reported by WordChars and used to split the lists: '@' joins words only for sqlMSSQL7,
// and '#' and '$' only for sqlOracle.
const CharSet baseWordChars = bytes::Set(bytes::letters + bytes::digits + "_");
const CharSet mssqlWordChars = bytes::Set(bytes::letters + bytes::digits + "_@");
const CharSet oracleWordChars = bytes::Set(bytes::letters + bytes::digits + "_#$");
// Digits plus '-' and '.', so "1-2" scans as one Number token.
const CharSet numberChars = bytes::Set(bytes::digits + "-.");

}  // namespace

const ProcTable& SQLHighlighter::Procs() {
    static const ProcTable table = ProcTable::For<SQLHighlighter>({
        {bytes::letters + "_", &SQLHighlighter::IdentProc},
        {bytes::digits, &SQLHighlighter::NumberProc},
        {"'", &SQLHighlighter::QuoteProc},
        {"\"", &SQLHighlighter::DoubleQuoteProc},
        {"-", &SQLHighlighter::MinusProc},
        {"/", &SQLHighlighter::SlashProc},
        {":@", &SQLHighlighter::VariableProc},
        {"!%*^", &SQLHighlighter::SymbolEqualProc},
        {"&+|<=>", &SQLHighlighter::SymbolRunProc},
        {"(),.;?[]{}~", &SQLHighlighter::SymbolProc},
        // '#', '$', '\\', '`', 127 and 128-255 keep the default: one Unknown byte.
    });
    return table;
}

// Range::Normal is the range a fresh document starts in.
SQLHighlighter::SQLHighlighter() : Scanner(sqlKindNames, static_cast<RangeValue>(Range::Normal)) {
    CommentAttri = AddAttribute("Comment", clNone, clNone, fsItalic);
    DataTypeAttri = AddAttribute("Data type", clNone, clNone, fsBold);
    DefaultPackageAttri = AddAttribute("Default packages", clNone, clNone, fsBold);
    ExceptionAttri = AddAttribute("Exception", clNone, clNone, fsItalic);
    FunctionAttri = AddAttribute("Function", clNone, clNone, fsBold);
    IdentifierAttri = AddAttribute("Identifier");
    KeyAttri = AddAttribute("Reserved word", clNone, clNone, fsBold);
    NumberAttri = AddAttribute("Number");
    PLSQLAttri = AddAttribute("Reserved word (PL/SQL)", clNone, clNone, fsBold);
    SpaceAttri = AddAttribute("Space");
    SQLPlusAttri = AddAttribute("SQL*Plus command", clNone, clNone, fsBold);
    StringAttri = AddAttribute("String");
    SymbolAttri = AddAttribute("Symbol");
    VariableAttri = AddAttribute("Variable");
    BindAttributes();
    MapKind(static_cast<int>(Kind::Comment), CommentAttri);
    MapKind(static_cast<int>(Kind::DataType), DataTypeAttri);
    MapKind(static_cast<int>(Kind::DefaultPackage), DefaultPackageAttri);
    MapKind(static_cast<int>(Kind::Exception), ExceptionAttri);
    MapKind(static_cast<int>(Kind::Function), FunctionAttri);
    MapKind(static_cast<int>(Kind::Identifier), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Key), KeyAttri);
    MapKind(static_cast<int>(Kind::Number), NumberAttri);
    MapKind(static_cast<int>(Kind::Space), SpaceAttri);
    MapKind(static_cast<int>(Kind::PLSQL), PLSQLAttri);
    MapKind(static_cast<int>(Kind::SQLPlus), SQLPlusAttri);
    MapKind(static_cast<int>(Kind::String), StringAttri);
    MapKind(static_cast<int>(Kind::Symbol), SymbolAttri);
    // Unknown bytes are drawn with the identifier attribute.
    MapKind(static_cast<int>(Kind::Unknown), IdentifierAttri);
    MapKind(static_cast<int>(Kind::Variable), VariableAttri);
    UseProcs(Procs());
    // m_dialect is first set to a different value because SetSQLDialect returns at once when the
    // dialect does not change; this makes the sqlSybase call below fill m_keywords.
    m_dialect = sqlStandard;
    // Runs only after every attribute exists, since SetSQLDialect ends by passing *CommentAttri to
    // AttributeChanged.
    SetSQLDialect(sqlSybase);
    SetDefaultFilter("SQL files (*.sql)|*.sql");
}

// Only the five standard kinds have a counterpart here; every other kind gives null.
HighlighterAttributes* SQLHighlighter::StandardAttribute(int kind) const {
    switch (kind) {
        case AttrComment: return CommentAttri;
        case AttrIdentifier: return IdentifierAttri;
        case AttrKeyword: return KeyAttri;
        case AttrString: return StringAttri;
        case AttrWhitespace: return SpaceAttri;
        default: return nullptr;
    }
}

// Only sqlMSSQL7 and sqlOracle widen the base set; every other dialect, sqlStandard and sqlSybase
// included, uses letters, digits and '_'.
CharSet SQLHighlighter::WordChars() const {
    switch (m_dialect) {
        case sqlMSSQL7: return mssqlWordChars;
        case sqlOracle: return oracleWordChars;
        default: return baseWordChars;
    }
}

// Unlike WordChars, both pairs take '#' and '$', so in any dialect SkipSet runs a word such as
// "tmp#1" on as one token; only sqlMSSQL7 adds '@'.
const CharSet& SQLHighlighter::IdentChars() const {
    return m_dialect == sqlMSSQL7 ? secondPair.ident : firstPair.ident;
}

// Rebuilds the keyword table for value; a repeat of the current dialect does nothing and the old
// table stays.
void SQLHighlighter::SetSQLDialect(SQLDialect value) {
    if (value == m_dialect) return;
    m_dialect = value;
    // Clearing first keeps words of the previous dialect out of the new table.
    m_keywords.Clear();
    // These must be the same tables Lookup picks for the dialect, or stored hashes would not equal
    // lookup hashes.
    const CharTables& tables = m_dialect == sqlMSSQL7 ? secondPair : firstPair;
    for (const KeywordText& text : TextsOf(m_dialect)) {
        // Each word is split out with the dialect's WordChars, then hashed with the chosen
        // CharTables, so a sqlMSSQL7 word such as "@@ERROR" stays whole.
        ForEachKeyword(text.text, WordChars(), [&](std::string_view word) {
            int length = 0;
            const unsigned hash = KeywordHashOf(tables, word.data(), word.data() + word.size(), length);
            // text.kind is stored as an int and cast back to Kind by Lookup.
            m_keywords.Add(hash, word, static_cast<int>(text.kind));
        });
    }
    // Signalled once, after the whole table has been built.
    AttributeChanged(*CommentAttri);
}

// Hashes the leading run of identifier bytes at p with the current dialect's tables, sets length
// to that run, and looks up exactly those bytes.
SQLHighlighter::Kind SQLHighlighter::Lookup(const char* p, const char* end, int& length) const {
    const unsigned hash = KeywordHashOf(m_dialect == sqlMSSQL7 ? secondPair : firstPair, p, end, length);
    // SameWord is the equality test for candidates in the slot; Kind::Identifier is the result
    // when none matches.
    return static_cast<Kind>(m_keywords.Lookup(hash, std::string_view(p, static_cast<std::size_t>(length)),
                                               static_cast<int>(Kind::Identifier), SameWord));
}

// Only the leading identifier run of text is looked up: for "select x" the run is "select", so the
// result is true in any dialect whose lists hold that word.
bool SQLHighlighter::IsKeywordText(std::string_view text) const {
    int length = 0;
    // Only the kinds listed below count; Comment, SQLPlus, Identifier and every other kind give
    // false.
    switch (Lookup(text.data(), text.data() + text.size(), length)) {
        case Kind::DataType:
        case Kind::DefaultPackage:
        case Kind::Exception:
        case Kind::Function:
        case Kind::Key:
        case Kind::PLSQL: return true;
        default: return false;
    }
}

// The range left by the previous token or line decides the path: an open block comment or
// apostrophe string resumes where it left off, and anything else goes through the first-byte
// table.
void SQLHighlighter::Scan() {
    switch (RangeAs<Range>()) {
        case Range::BlockComment: CommentContinue(); break;
        case Range::QuotedString: QuoteContinue(); break;
        default: DispatchProc(); break;
    }
}

// Reached from a letter or '_', and from VariableProc for "@@" under sqlMSSQL7, where '@' is an
// identifier byte; "@@ERROR" then hashes whole and matches the function list.
void SQLHighlighter::IdentProc() {
    int length = 0;
    const Kind kind = Lookup(m_line + m_run, m_line + m_len, length);
    // length is the hashed run, so m_run moves past the whole word whether or not it was found.
    m_run += length;
    // Only the sqlOracle lists store words of kind Comment, so in other dialects REM is an
    // ordinary identifier.
    if (kind == Kind::Comment) {
        // Oracle's REM and its abbreviations comment out the rest of the line.
        ToLineEndToken(static_cast<int>(Kind::Comment));
        return;
    }
    SkipSet(IdentChars());
    SetKind(kind);
}

void SQLHighlighter::NumberProc() {
    ++m_run;
    while (m_run < m_len && numberChars.test(Cur())) {
        // A '.' followed by another '.' ends the number before the first dot, so "1..5" gives the
        // number "1".
        if (Cur() == '.' && Peek() == '.') break;
        ++m_run;
    }
    SetKind(Kind::Number);
}

// An apostrophe string may span lines.
void SQLHighlighter::QuoteProc() {
    // When QuotedRun reports the string closed on this line the range goes back to Normal;
    // otherwise QuotedString makes the next Scan call resume it through QuoteContinue.
    SetRange(QuotedRun('\'', 0) ? Range::Normal : Range::QuotedString);
    SetKind(Kind::String);
}

void SQLHighlighter::QuoteContinue() {
    // A resumed string can be at the line end, as after a string left unclosed earlier on the same
    // line or on an empty line; that becomes an EndOfLine token while the range stays
    // QuotedString, so the string carries on to the following line.
    if (AtEnd()) {
        SetKind(Kind::EndOfLine);
        return;
    }
    SetKind(Kind::String);
    // QuotedRun takes the first byte as the opening; here it is content, or the closing quote.
    if (Cur() == '\'') {
        ++m_run;
        SetRange(Range::Normal);
        return;
    }
    // For a line such as "abc' x", QuotedRun skips 'a' as its opening, runs to the quote and
    // reports it closed, so "abc'" is String and " x" is scanned normally.
    if (QuotedRun('\'', 0)) SetRange(Range::Normal);
}

void SQLHighlighter::DoubleQuoteProc() {
    // The opening quote is consumed before the loop so it is not taken for the closing one; no
    // range is set, so the string never carries to the next line.
    ++m_run;
    while (m_run < m_len && !IsBreakByte(Cur())) {
        // A '"' preceded by '\\' or by another '"' is skipped as a pair and does not end the
        // string. On the six-byte text "a""b" the loop takes the opening quote, a, the doubled
        // quote as one pair, b, and then the closing quote.
        if ((Cur() == '\\' || Cur() == '"') && Peek() == '"') {
            m_run += 2;
            continue;
        }
        ++m_run;
        // Tests the byte just consumed, so the closing quote belongs to the token.
        if (ByteAt(m_run - 1) == '"') break;
    }
    SetKind(Kind::String);
}

void SQLHighlighter::MinusProc() {
    // Two dashes start a comment to the line end; a single '-' goes to the base SymbolProc. A '-'
    // right after a digit never gets here, as NumberProc takes it.
    if (Peek() == '-') {
        ToLineEndToken(static_cast<int>(Kind::Comment));
    } else {
        SymbolProc();
    }
}

void SQLHighlighter::SlashProc() {
    if (Peek() == '*') {
        m_run += 2;
        SetRange(Range::BlockComment);
        CommentContinue();
        return;
    }
    // "/=" is one two-byte symbol, any other '/' a single byte.
    m_run += Peek() == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

void SQLHighlighter::CommentContinue() {
    // A token that starts on a line break is that break's own token, not comment text.
    if (m_run == m_tokenPos && BreakProcIfAtBreak()) return;
    // The kind is set before SkipPast, so every byte taken is Comment whether or not the end
    // marker is found.
    SetKind(Kind::Comment);
    if (SkipPast("*/")) SetRange(Range::Normal);
}

// Decides per dialect whether ':' or '@' begins a variable: sqlOracle ":name" and sqlSybase "@x"
// become one Variable token with the identifier run after the sigil, sqlMySQL "@x" sends '@' to
// the base SymbolProc and leaves x to IdentProc, and a ':' under sqlStandard goes to SymbolProc
// too.
void SQLHighlighter::VariableProc() {
    const unsigned char c = Cur();
    // "@@" under sqlMSSQL7 is left to IdentProc, so system variables get the kind their list
    // gives.
    if (m_dialect == sqlMSSQL7 && c == '@' && Peek() == '@') {
        IdentProc();  // the system variables, "@@ERROR" and the like
        return;
    }
    // sqlMySQL and sqlOracle treat '@' as a plain symbol.
    if (c == '@' && (m_dialect == sqlMySQL || m_dialect == sqlOracle)) {
        SymbolProc();
        return;
    }
    // ':' is a variable sigil only under sqlOracle and sqlIngres.
    if (c == ':' && m_dialect != sqlOracle && m_dialect != sqlIngres) {
        SymbolProc();
        return;
    }
    // The sigil is taken first, since IdentChars may lack it; the identifier run follows. Under
    // sqlMSSQL7 a single '@' reaches here and, as '@' is in its IdentChars, "@a@b" becomes one
    // Variable.
    ++m_run;
    SkipSet(IdentChars());
    SetKind(Kind::Variable);
}

void SQLHighlighter::SymbolEqualProc() {
    // "!=", "%=", "*=" and "^=" are two-byte symbols; otherwise the byte stands alone.
    m_run += Peek() == '=' ? 2 : 1;
    SetKind(Kind::Symbol);
}

void SQLHighlighter::SymbolRunProc() {
    const unsigned char c = Cur();
    const unsigned char n = Peek(1);
    int length = 1;
    // Takes the longest listed form: "&&", "&=", "++", "+=", "||", "|=", "==", "=>", ">=", ">>",
    // "<=", "<<", with "<<=" as the only three-byte one. Any other pair, such as "<>", splits into
    // one-byte symbols.
    switch (c) {
        case '&': length = (n == '&' || n == '=') ? 2 : 1; break;
        case '+': length = (n == '+' || n == '=') ? 2 : 1; break;
        case '|': length = (n == '|' || n == '=') ? 2 : 1; break;
        case '<':
            if (n == '<') {
                // Only '<' can give three bytes; ">>=" gives ">>" and then "=" from a fresh call.
                length = Peek(2) == '=' ? 3 : 2;
            } else {
                length = n == '=' ? 2 : 1;
            }
            break;
        case '=': length = (n == '=' || n == '>') ? 2 : 1; break;
        case '>': length = (n == '=' || n == '>') ? 2 : 1; break;
        default: break;
    }
    // length is at least 1, so each call consumes at least one byte.
    m_run += length;
    SetKind(Kind::Symbol);
}

}  // namespace morvel
