import { FileImage } from 'lucide-react';
import { TruncatedText } from '../components/ui/TruncatedText';
import { FigurePair } from '../components/ui/FigurePair';
import { formatFileSize } from '../lib/formatFileSize';
import type { ImageItem } from './imageItem';
import { StatusIcon } from './StatusIcon';

type ImageRowProps = { item: ImageItem; thumbnail?: string; onPreview: (item: ImageItem) => void };

export function ImageRow({ item, thumbnail, onPreview }: ImageRowProps) {
  return (
    <div
      data-testid="image-row"
      data-path={item.filepath}
      onClick={() => onPreview(item)}
      className="flex cursor-pointer gap-3 border-b border-apple-border bg-white p-3 hover:bg-apple-gray"
    >
      <div className="flex h-12 w-12 shrink-0 items-center justify-center overflow-hidden rounded-md border border-apple-border bg-apple-gray">
        {thumbnail ? (
          <img
            src={thumbnail}
            alt={item.filename}
            className="h-full w-full object-cover"
            onError={(error) =>
              console.error(
                'Failed to load thumbnail image:',
                item.filepath,
                `${thumbnail.slice(0, 50)}...`,
                error,
              )
            }
          />
        ) : (
          <FileImage className="h-4 w-4 text-apple-secondary opacity-50" />
        )}
      </div>
      <div className="min-w-0 flex-1">
        <TruncatedText
          text={item.filename}
          className="text-sm font-medium"
          data-testid="file-name"
        />
        <FigurePair
          first={`${item.width}×${item.height}`}
          second={formatFileSize(item.size)}
          className="text-xs text-apple-secondary"
          data-testid="image-figures"
        />
        <div className="flex items-center justify-between text-xs text-apple-secondary">
          <span className="uppercase">{item.format}</span>
          <StatusIcon status={item.processingStatus} error={item.processingError} />
        </div>
      </div>
    </div>
  );
}
